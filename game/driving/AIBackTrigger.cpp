/*
 * Finds the car once on waking, from the topmost object of its hierarchy, and passes the player's
 * entry and exit on to RedLight; with no car found, both callbacks do nothing.
 */
#include "game/driving/AIBackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/driving/CarAI.h"
#include "game/driving/SceneTags.h"

void AIBackTrigger::Awake() {
    carAI = transform()->root()->gameObject()->GetComponent<CarAI>();
}

void AIBackTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CarAI* car = carAI.get(); car && other.CompareTag(tags::kPlayer)) {
        car->RedLight(true);
    }
}

void AIBackTrigger::OnTriggerExit(engine::Collider& other) {
    if (CarAI* car = carAI.get(); car && other.CompareTag(tags::kPlayer)) {
        car->RedLight(false);
    }
}
