/*
 * Takes pooled cars of random permitted models and sets them at the child positions, stopping once
 * the active traffic reaches the cap.
 */
#include "game/driving/OpeningTraffic.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolMessages.h"
#include "game/driving/SpawnCar.h"
#include "game/driving/SpawnParent.h"

void OpeningTraffic::Start() {
    const SpawnParent* group = spawnParent.get();
    std::vector<int> models;
    for (int m : strs) {
        // Without a spawner group the whole list is permitted.
        if (!group || group->CanSpawn(m)) {
            models.push_back(m);
        }
    }
    if (models.empty()) {
        return;
    }
    PoolManager* pools = PoolManager::Instance();
    for (engine::Transform* at : transform()->children()) {
        if (pools->carAIactive.size() >= SpawnCar::kTrafficCap) {
            return;
        }
        // The pick is an index into the filtered list, not a model number: from 2, 5 and 7, a pick
        // of 1 gives "CarAI5".
        const int pick = engine::Random::Range(0, static_cast<int>(models.size()));
        const std::string pool = "CarAI" + std::to_string(models[static_cast<size_t>(pick)]);
        engine::GameObject* car = pools->GetObject(pool, true);
        if (!car) {
            continue;
        }
        // The pose is set before the message, so its receivers find the car already in place.
        car->transform()->SetPositionAndRotation(at->position(), at->rotation());
        PoolMessages::Send(*car, PoolMessages::BeforeGetObject());
    }
}
