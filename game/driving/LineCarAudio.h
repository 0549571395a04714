// LineCarAudio: the engine sound of the player's car. So far it carries what the vehicle
// controller writes into it (the pitch offset) and the source it may switch on; the loop whose
// pitch follows the revs follows with the car's dressing.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LineCarAudio : public engine::Behaviour {
public:
    /// The engine source (scene).
    engine::Ref<engine::AudioSource> source;
    /// Pitch offset written by the vehicle controller: towards its `pitch` while accelerating.
    float p = 0.0f;
};
