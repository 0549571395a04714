// CollisionItem: a guarded obstacle. Touching it counts a collision (at most once per 3 s, so
// one scrape is one collision) and fails the parking mission.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactHandlers.h"

class ParkingManager;

class CollisionItem : public engine::Behaviour, public engine::ICollisionHandler {
public:
    static constexpr float kGuardSeconds = 3.0f;

    /// True during the guard time after a counted contact.
    bool CanCollid = false;
    engine::Ref<ParkingManager> triggerManager;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    engine::Routine Guard();
};
