// TriggerScore: the volume that the game manager keeps on the player's car. Every traffic car it
// loses while the car drives at 80 km/h or more, before a crash, scores 5 points and 14 coins
// with a sound; this is the endless road's only source of score.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class TriggerScore : public engine::Behaviour, public engine::ITriggerHandler {
public:
    static constexpr float kScoringSpeed = 80.0f;  ///< km/h
    static constexpr int kScore = 5;
    static constexpr int kCoins = 14;

    /// The scoring sound, on the same object.
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;
};
