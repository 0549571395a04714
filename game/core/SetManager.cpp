/*
 * Applies the settings to registered objects, skipping references that have gone null.
 * SetUseMirrors only switches the objects; storing the choice is left to UseMirrors.
 */
#include "game/core/SetManager.h"

SetManager* SetManager::Instance = nullptr;

SetManager::SetManager() {
    Instance = this;
}

SetManager::~SetManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SetManager::SoundMute(bool value) {
    set.Mute(value);
    for (auto& source : audioList) {
        if (engine::AudioSource* s = source.get()) {
            s->mute = value;
        }
    }
    set.Mute(value);
}

void SetManager::SetUseMirrors(bool b) {
    for (auto& mirror : mirrorList) {
        if (engine::GameObject* go = mirror.get()) {
            go->SetActive(b);
        }
    }
}
