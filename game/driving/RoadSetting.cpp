/*
 * Recycles the road's segments through a ring index. Awake publishes the instance and disarms the
 * ring; after the arming call, SetNextRoad moves the indexed segment ahead and steps the index on,
 * wrapping at the end.
 */
#include "game/driving/RoadSetting.h"

#include "engine/core/Transform.h"

engine::Ref<RoadSetting> RoadSetting::Instance;

namespace {

/// With this many segments or fewer, every segment is needed in sight and none is hidden.
constexpr size_t kFewSegments = 3;

void SetShown(const engine::Ref<engine::GameObject>& segment, bool on) {
    if (engine::GameObject* go = segment.get(); go && go->activeSelf() != on) {
        go->SetActive(on);
    }
}

}  // namespace

void RoadSetting::Awake() {
    Instance = this;
    v = engine::Vector3{0.0f, 0.0f, 0.0f};
    currentRoad = -1;
}

void RoadSetting::SetNextRoad() {
    if (currentRoad == -1) {
        currentRoad = 0;
        return;
    }
    if (roads.empty()) {
        return;
    }
    const int count = static_cast<int>(roads.size());
    if (currentRoad >= count) {
        currentRoad = 0;  // the list shrank under the recycler
    }
    // All are shown first so that the segment hidden longest comes back. With four segments and
    // index 0, segments 0 and 3 then go dark.
    if (roads.size() > kFewSegments) {
        for (const auto& segment : roads) {
            SetShown(segment, true);
        }
        SetShown(roads[static_cast<size_t>(currentRoad)], false);
        SetShown(roads[static_cast<size_t>(currentRoad == 0 ? count - 1 : currentRoad - 1)], false);
    }
    if (engine::GameObject* segment = roads[static_cast<size_t>(currentRoad)].get()) {
        engine::Transform* t = segment->transform();
        // With four 50 m segments and a distance of 200, the one at z 0 lands at 200, just past
        // the one at 150.
        v.z = t->localPosition().z + distance;
        t->localPosition(engine::Vector3{v.x, v.y, v.z});
    }
    currentRoad += 1;
    if (currentRoad >= count) {
        currentRoad = 0;
    }
}
