// SettingsLoader: applies the stored graphics choices when its scene starts: the ambient sound
// plays or stops, the main camera's sun shafts and bloom follow their switches, and the
// engine's quality level is the stored one. The settings panel reaches it through Instance.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

class SettingsLoader : public engine::Behaviour {
public:
    static inline engine::Ref<SettingsLoader> Instance;

    /// The ambient sound (scene).
    engine::Ref<engine::AudioSource> AmbiantSound;
    /// Instead, an object that makes its ambient source when it starts (the garage's room
    /// tone): its source is taken a frame after the scene starts.
    engine::Ref<engine::GameObject> ambientObject;
    /// The camera carrying the effects; the one tagged "MainCamera" when not set.
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    void Start() override;

    /// Plays or stops the ambient sound as stored.
    void ApplyAmbientSound();
    /// Switches the main camera's effects as stored.
    void ApplyEffects();

private:
    engine::Routine TakeAmbientSource();
};
