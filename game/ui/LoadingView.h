// LoadingView: the loading overlay shown before a scene change, reached through Instance. So far
// it only publishes itself; the overlay follows with the result screens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadingView : public engine::Behaviour {
public:
    static engine::Ref<LoadingView> Instance;

    void Awake() override;
};
