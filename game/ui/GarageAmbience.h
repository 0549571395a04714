// GarageAmbience: the showroom's room tone under the garage music: a quiet loop from the sound
// manager's clip folder on a source of its own, which the sound setting mutes with the rest.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GarageAmbience : public engine::Behaviour {
public:
    /// Name of the loop in the sound manager's folder (scene).
    std::string clip;
    /// 0..1 (scene).
    float volume = 0.3f;
    /// The source it plays on, added when it starts.
    engine::Ref<engine::AudioSource> source;

    void Start() override;
};
