/*
 * Brings a scene into line with the stored choices, and again whenever the settings panel calls
 * the Apply methods. Those read the store on each call, so callers must store first.
 */
#include "game/camera/SettingsLoader.h"

#include "engine/core/GameObject.h"
#include "game/camera/GraphicsPrefs.h"

void SettingsLoader::Awake() {
    // Published in Awake so that it is set before the Start methods of objects loaded with it.
    Instance = this;
}

void SettingsLoader::Start() {
    graphics::ApplyQuality();
    // With only an object to go by, the sound waits for the coroutine, which applies it once the
    // source exists.
    if (!AmbiantSound && ambientObject) {
        StartCoroutine(TakeAmbientSource(), "TakeAmbientSource");
    } else {
        ApplyAmbientSound();
    }
    if (!mainCamera) {
        if (engine::GameObject* go = engine::GameObject::FindWithTag("MainCamera")) {
            mainCamera = go->GetComponent<engine::Camera>();
        }
    }
    ApplyEffects();
}

engine::Routine SettingsLoader::TakeAmbientSource() {
    co_await engine::NextFrame{};
    if (engine::GameObject* go = ambientObject.get()) {
        AmbiantSound = go->GetComponent<engine::AudioSource>();
    }
    ApplyAmbientSound();
}

void SettingsLoader::ApplyAmbientSound() {
    engine::AudioSource* source = AmbiantSound.get();
    if (!source) {
        return;
    }
    if (graphics::IsOn(graphics::kAmbientSound)) {
        // Play on a running source would restart the clip from its beginning.
        if (!source->isPlaying()) {
            source->Play();
        }
    } else {
        source->Stop();
    }
}

void SettingsLoader::ApplyEffects() {
    if (engine::Camera* cam = mainCamera.get()) {
        graphics::ApplyEffects(*cam->gameObject());
    }
}
