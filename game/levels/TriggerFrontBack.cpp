/*
 * Turns entering and leaving into one flag on the manager. The flag changes only at those two
 * moments and keeps its value between them.
 */
#include "game/levels/TriggerFrontBack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/ParkingManager.h"

void TriggerFrontBack::OnTriggerEnter(engine::Collider& other) {
    Mark(other, true);
}

void TriggerFrontBack::OnTriggerExit(engine::Collider& other) {
    Mark(other, false);
}

void TriggerFrontBack::Mark(engine::Collider& other, bool inside) {
    ParkingManager* m = manager.get();
    if (!m) {
        return;
    }
    // Both zone kind and marker tag must agree, so a car parked the wrong way round sets neither
    // flag.
    if (triggerType == TriggerType::Front && other.gameObject()->CompareTag("Front")) {
        m->tFront = inside;
    } else if (triggerType == TriggerType::Back && other.gameObject()->CompareTag("Back")) {
        m->tBack = inside;
    }
}
