/*
 * Places pooled traffic cars at this point on a random timer. Start builds the list of usable
 * pools, Update runs the timer, and the trigger callbacks keep `aiList` and `can` in step with the
 * cars inside. Whenever the list empties, Free reopens the point with a short wait.
 */
#include "game/driving/SpawnCar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolMessages.h"
#include "game/driving/SceneTags.h"
#include "game/driving/SpawnParent.h"

void SpawnCar::Start() {
    restime = engine::Random::Range(2.0f, 6.0f);
    // CanSpawn answers from the table that the group fills in its Awake, so this has to run after
    // that. Without a group every model is allowed.
    const SpawnParent* group = gameObject()->GetComponentInParent<SpawnParent>();
    pools_.clear();
    for (int model : strs) {
        if (!group || group->CanSpawn(model)) {
            pools_.push_back("CarAI" + std::to_string(model));
        }
    }
    aiList.reserve(kTrafficCap);
}

void SpawnCar::Update() {
    // Comes before the timer check, because a car put away inside would otherwise keep the point
    // blocked.
    ForgetGoneCars();
    timer += engine::Time::deltaTime();
    if (timer <= restime || !can) {
        return;
    }
    // At the cap the attempt is skipped but the wait still starts afresh, so a full road is looked
    // at again only after 10 to 15 seconds.
    if (PoolManager::Instance()->carAIactive.size() < kTrafficCap) {
        Spawn();
    }
    timer = 0.0f;
    restime = engine::Random::Range(10.0f, 15.0f);
}

void SpawnCar::Spawn() {
    if (pools_.empty()) {
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(pools_.size()));
    engine::GameObject* car =
        PoolManager::Instance()->GetObject(pools_[static_cast<size_t>(pick)], true);
    if (!car) {
        return;  // the pool said why
    }
    engine::Transform* at = transform();
    // The car is put in place before the message goes out, so its receivers already find it at the
    // spawn point.
    car->transform()->SetPositionAndRotation(at->position(), at->rotation());
    PoolMessages::Send(*car, PoolMessages::BeforeGetObject());
}

void SpawnCar::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tags::kAI)) {
        return;
    }
    can = false;
    aiList.emplace_back(other.gameObject());
}

void SpawnCar::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(tags::kAI)) {
        return;
    }
    engine::GameObject* go = other.gameObject();
    auto it =
        std::find_if(aiList.begin(), aiList.end(),
                     [go](const engine::Ref<engine::GameObject>& r) { return r.get() == go; });
    // One entry goes per exit, matching the one added per enter.
    if (it != aiList.end()) {
        aiList.erase(it);
    }
    if (aiList.empty()) {
        Free();
    }
}

void SpawnCar::ForgetGoneCars() {
    if (aiList.empty()) {
        return;
    }
    auto gone = [](const engine::Ref<engine::GameObject>& r) {
        const engine::GameObject* go = r.get();
        return !go || !go->activeInHierarchy();
    };
    auto end = std::remove_if(aiList.begin(), aiList.end(), gone);
    // Nothing was dropped, so leave before Free could restart the timer.
    if (end == aiList.end()) {
        return;
    }
    aiList.erase(end, aiList.end());
    if (aiList.empty()) {
        Free();
    }
}

void SpawnCar::Free() {
    can = true;
    timer = 0.0f;
    restime = engine::Random::Range(1.0f, 3.0f);
}
