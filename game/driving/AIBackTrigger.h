// AIBackTrigger: the volume behind a traffic car; the car's brake lights are lit while the
// player is inside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class CarAI;

class AIBackTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The car on the trigger's root object.
    engine::Ref<CarAI> carAI;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
