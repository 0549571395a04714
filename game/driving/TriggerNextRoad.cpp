/*
 * Passes the player's entry on to the shared RoadSetting, and does nothing while there is no such
 * instance.
 */
#include "game/driving/TriggerNextRoad.h"

#include "engine/physics/Collider.h"
#include "game/driving/RoadSetting.h"
#include "game/driving/SceneTags.h"

void TriggerNextRoad::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tags::kPlayer)) {
        return;
    }
    if (RoadSetting* road = RoadSetting::Instance.get()) {
        road->SetNextRoad();
    }
}
