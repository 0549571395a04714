// AudioListener: the ears of the world, normally on the main camera. The mix is heard from the
// most recently enabled listener's transform; volume and pause apply to the whole world's audio.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    /// Master volume 0..1 of the current world's audio (1 without an audio system).
    static float volume();
    static void volume(float v);
    /// Pauses every source of the current world except those set to ignore it.
    static bool pause();
    static void pause(bool on);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
