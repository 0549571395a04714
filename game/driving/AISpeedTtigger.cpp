/*
 * Raises the speed of the CarAI it cached from its direct parent, from the stay callback.
 */
#include "game/driving/AISpeedTtigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/driving/CarAI.h"
#include "game/driving/SceneTags.h"

void AISpeedTtigger::Awake() {
    // A trigger without a parent keeps carAI empty, and OnTriggerStay then does nothing.
    if (engine::Transform* parent = transform()->parent()) {
        carAI = parent->gameObject()->GetComponent<CarAI>();
    }
}

void AISpeedTtigger::OnTriggerStay(engine::Collider& other) {
    CarAI* car = carAI.get();
    if (car && other.CompareTag(tags::kAI)) {
        car->speed += kHurry * engine::Time::fixedDeltaTime();
    }
}
