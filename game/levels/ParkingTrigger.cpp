/*
 * Passes a corner's state to its manager. Stay repeats during contact, so if one of the car's
 * colliders leaves and clears the flag, another still inside sets it again.
 */
#include "game/levels/ParkingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/ParkingManager.h"

namespace {
bool Parks(const engine::Collider& c) {
    return c.gameObject()->CompareTag("Player") || c.gameObject()->CompareTag("Trailer");
}
}  // namespace

void ParkingTrigger::OnTriggerStay(engine::Collider& other) {
    if (ParkingManager* m = tManager.get(); m && Parks(other)) {
        m->SetCorner(tNum, true);
    }
}

void ParkingTrigger::OnTriggerExit(engine::Collider& other) {
    if (ParkingManager* m = tManager.get(); m && Parks(other)) {
        m->SetCorner(tNum, false);
    }
}
