// LoadingView: the loading overlay shown before a scene change (from the garage's Play and the
// pause screen's Quit), reached through Instance. Nothing hides it: the scene change removes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoadingView : public engine::Behaviour {
public:
    static engine::Ref<LoadingView> Instance;

    /// The overlay (scene).
    engine::Ref<engine::GameObject> LoadingViewObj;

    void Awake() override;
    void Show();
    void Hide();
};
