// AISpeedTtigger: the volume around a traffic car that makes it hurry while another traffic car
// is close: +4 m/s² for every physics step in which one stays inside, without a ceiling.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class CarAI;

class AISpeedTtigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    static constexpr float kHurry = 4.0f;

    /// The car on the trigger's parent object.
    engine::Ref<CarAI> carAI;

    void Awake() override;
    void OnTriggerStay(engine::Collider& other) override;
};
