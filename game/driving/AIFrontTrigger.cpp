/*
 * Finds the car on its root object at wake-up and lowers its speed directly from the stay
 * callback.
 */
#include "game/driving/AIFrontTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/driving/CarAI.h"
#include "game/driving/SceneTags.h"

void AIFrontTrigger::Awake() {
    carAI = transform()->root()->gameObject()->GetComponent<CarAI>();
}

void AIFrontTrigger::OnTriggerStay(engine::Collider& other) {
    CarAI* car = carAI.get();
    if (car && (other.CompareTag(tags::kAI) || other.CompareTag(tags::kPlayer))) {
        // Scaled by the physics step: at 0.02 s, one call takes off 0.08 m/s.
        car->speed -= kSlowing * engine::Time::fixedDeltaTime();
    }
}
