/*
 * Keeps the spawn group ahead of the player and records which traffic models can be made. Awake
 * prepares the pools and the table that CanSpawn reads; FixedUpdate then moves the group.
 */
#include "game/driving/SpawnParent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"

void SpawnParent::Awake() {
    PoolManager* pools = PoolManager::Instance();
    pools->InitAllPool();
    // The spawn points compare this list's size with their cap, so each scene has to start with it
    // empty.
    pools->carAIactive = {};
    unusable_.assign(kModels, false);
    for (int n = 0; n < kModels; ++n) {
        auto it = pools->poolDict.find("CarAI" + std::to_string(n));
        // A missing pool is the pool's to report at each request; a pool without its car is
        // reported here, once, and left out.
        if (it != pools->poolDict.end() && !it->second->Prefab) {
            engine::Log::Error(
                "SpawnParent: pool '{}' has no car to copy; it is left out of "
                "the traffic",
                it->first);
            unusable_[static_cast<size_t>(n)] = true;
        }
    }
}

void SpawnParent::Start() {
    temp = transform()->position();
}

void SpawnParent::FixedUpdate() {
    engine::GameObject* car = play.get();
    if (!car) {
        return;
    }
    // Only z is renewed; x and y stay as Start read them. A car at z 50 puts the group at 250.
    temp.z = car->transform()->position().z + kAhead;
    transform()->position(temp);
}

void SpawnParent::SpawnCar() {
    for (const auto& point : spawnCars) {
        if (engine::GameObject* go = point.get()) {
            go->SetActive(true);
        }
    }
}

// Numbers outside the table count as usable, as does every number while the table is still empty.
bool SpawnParent::CanSpawn(int model) const {
    return model < 0 || model >= static_cast<int>(unusable_.size()) ||
           !unusable_[static_cast<size_t>(model)];
}
