// ParkingTrigger: one corner volume of a parking place; holds its corner flag on the manager
// while the player's car or its trailer is inside.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class ParkingManager;

class ParkingTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// Corner 1-4 (scene).
    int tNum = 0;
    engine::Ref<ParkingManager> tManager;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
