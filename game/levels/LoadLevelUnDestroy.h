// LoadLevelUnDestroy: keeps the first object carrying it across scene loads; later copies
// (from the scene being loaded again) remove themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoadLevelUnDestroy : public engine::Behaviour {
public:
    static inline engine::Ref<engine::GameObject> Instance;

    void Awake() override;
};
