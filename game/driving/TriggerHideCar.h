// TriggerHideCar: the volume behind the player's car. Traffic that reaches it goes back to its
// pool, and the AddTime object that reaches it is switched off.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandlers.h"

class TriggerHideCar : public engine::Behaviour, public engine::ITriggerHandler {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
