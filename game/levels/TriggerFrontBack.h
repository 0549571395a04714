// TriggerFrontBack: a parking place's front or back zone; it holds the manager's flag while the
// vehicle's marker of the same name ("Front" or "Back") is inside, so a car parked facing the
// wrong way does not count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "game/levels/TriggerType.h"

class ParkingManager;

class TriggerFrontBack : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Ref<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Mark(engine::Collider& other, bool inside);
};
