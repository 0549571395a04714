// AIFrontTrigger: the volume in front of a traffic car. For every physics step in which another
// traffic car or the player stays inside, the car slows by 4 m/s² — without a floor, so a car
// held up long enough stops and then backs away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class CarAI;

class AIFrontTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    static constexpr float kSlowing = 4.0f;

    /// The car on the trigger's root object.
    engine::Ref<CarAI> carAI;

    void Awake() override;
    void OnTriggerStay(engine::Collider& other) override;
};
