/*
 * Finds the horn's audio source by object name in a routine, then plays or stops it on request.
 * Until the search succeeds hornSource is empty, and both HornOn and HornOff do nothing.
 */
#include "game/driving/VehicleHorn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void VehicleHorn::Start() {
    StartCoroutine(FindSource(), "FindSource");
}

engine::Routine VehicleHorn::FindSource() {
    co_await engine::NextFrame{};
    engine::GameObject* holder = engine::GameObject::Find(kSourceName);
    engine::AudioSource* source = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("VehicleHorn: no '{}' with an audio source; the horn stays silent",
                             kSourceName);
        co_return;
    }
    // A clip already set on the source wins over the one given here.
    if (!source->clip.get() && horn.get()) {
        source->clip = horn.get();
    }
    hornSource = source;
}

void VehicleHorn::HornOn() {
    // The isPlaying test lets HornOn be called repeatedly without restarting the sound.
    if (engine::AudioSource* source = hornSource.get(); source && !source->isPlaying()) {
        source->Play();
    }
}

void VehicleHorn::HornOff() {
    if (engine::AudioSource* source = hornSource.get(); source && source->isPlaying()) {
        source->Stop();
    }
}
