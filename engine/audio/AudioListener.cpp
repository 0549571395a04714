/*
 * Passes the listener's static settings and its enabling and disabling on to the audio system of
 * the current world. The system is looked up on each call, so nothing is cached when the world
 * changes. Without one, volume reads 1, pause reads false and changes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {
namespace {

AudioSystem* System() {
    return World::Current().GetService<AudioSystem>();
}

}  // namespace

float AudioListener::volume() {
    AudioSystem* system = System();
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::volume(float v) {
    if (AudioSystem* system = System()) {
        system->listenerVolume(v);
    }
}

bool AudioListener::pause() {
    AudioSystem* system = System();
    return system && system->listenerPaused();
}

void AudioListener::pause(bool on) {
    if (AudioSystem* system = System()) {
        system->listenerPaused(on);
    }
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = System()) {
        system->AddListener(this);
    }
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = System()) {
        system->RemoveListener(this);
    }
}

}  // namespace engine
