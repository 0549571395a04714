/*
 * Makes one switched-off copy of the template and puts it back on the road whenever it is off and
 * the wait is over.
 */
#include "game/driving/SpawnTime.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/driving/RoadSetting.h"

void SpawnTime::Start() {
    if (const engine::GameObject* original = AddTime.get()) {
        go = engine::Instantiate(*original);
        go->SetActive(false);
    } else {
        engine::Log::Error("SpawnTime: '{}' has no AddTime object to place", gameObject()->name());
    }
    if (RoadSetting* road = RoadSetting::Instance.get()) {
        roadWay = road->roadWay;
    }
}

void SpawnTime::Update() {
    timer += engine::Time::deltaTime();
    engine::GameObject* placed = go.get();
    // The timer also runs while the object is out. With a wait of 5 seconds, one switched off
    // after 3 returns just past 5, one switched off after 8 at the next update.
    if (!placed || timer <= restartime || placed->activeSelf()) {
        return;
    }
    placed->SetActive(true);
    const engine::Vector3 at = transform()->position();
    const int lane = engine::Random::Range(0, 4);
    // A lane the road does not list falls back to this object's own x.
    const float x =
        lane < static_cast<int>(roadWay.size()) ? roadWay[static_cast<size_t>(lane)] : at.x;
    placed->transform()->position(engine::Vector3{x, at.y, at.z});
    timer = 0.0f;
}
