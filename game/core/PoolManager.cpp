/*
 * Builds a fixed set of named pools and routes requests to them. Names are resolved through a
 * dictionary of pointers into the pool vector, whereas returned objects are matched by searching
 * the pools. Cars are also tracked in a list that must follow each handout, return and
 * replacement.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/core/ObjectPoolList.h"

namespace {

std::vector<ObjectPool> LoadPoolAsset() {
    // Resources are loaded through the current world, so this is checked first. Each failure gives
    // an empty list, and the manager then exists without pools.
    if (!engine::World::HasCurrent()) {
        engine::Log::Error("PoolManager: no world to load the pool asset from");
        return {};
    }
    auto* asset = engine::Resources::Load<engine::GameObject>(ObjectPoolList::ResourcePath);
    const ObjectPoolList* list = asset ? asset->GetComponent<ObjectPoolList>() : nullptr;
    if (!list) {
        engine::Log::Error("PoolManager: no pool list at the resource path '{}'",
                           ObjectPoolList::ResourcePath);
        return {};
    }
    // The caller gets a copy, so the changes Setup makes leave the asset's own list untouched.
    return list->PoolList;
}

}  // namespace

PoolManager::PoolManager() {
    Setup(LoadPoolAsset());
}

PoolManager::PoolManager(std::vector<ObjectPool> pools) {
    Setup(std::move(pools));
}

// Takes the pools in order, dropping repeated names and raising MaxCount to at least 1. Pointers
// are handed to the dictionary only after the last pool has been stored.
void PoolManager::Setup(std::vector<ObjectPool> pools) {
    pools_.reserve(pools.size());
    for (ObjectPool& pool : pools) {
        const bool repeated = std::any_of(pools_.begin(), pools_.end(),
                                          [&](const ObjectPool& p) { return p.Name == pool.Name; });
        if (repeated) {
            engine::Log::Error("PoolManager: the pool name '{}' is repeated; the first is kept",
                               pool.Name);
            continue;
        }
        if (pool.MaxCount < 1) {
            engine::Log::Warning("PoolManager: pool '{}' has MaxCount {}; it keeps 1 object",
                                 pool.Name, pool.MaxCount);
            pool.MaxCount = 1;
        }
        // Each pool starts empty, whatever objects the incoming list named.
        pool.PrefabList.clear();
        pools_.push_back(std::move(pool));
    }
    // pools_ never changes size from here on, so the pointers stay valid.
    for (ObjectPool& pool : pools_) {
        poolDict.emplace(pool.Name, &pool);
    }
}

ObjectPool* PoolManager::Find(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) {
        engine::Log::Error("没有这个 {} 池子！", poolName);
        return nullptr;
    }
    return it->second;
}

engine::GameObject* PoolManager::GetObject(std::string_view poolName, bool isCar) {
    ObjectPool* pool = Find(poolName);
    if (!pool) {
        return nullptr;
    }
    // Receives the object the pool gives up when it is full; it stays null when a free object was
    // reused or there was room for a new one.
    engine::Ref<engine::GameObject> replaced;
    engine::GameObject* go = pool->GetObject(&replaced);
    if (replaced) {
        // The pool destroyed its oldest object to make room; it is no longer active traffic.
        Forget(replaced.get());
    }
    // The new car is listed after the replaced one has been removed, so a full pool trades one
    // entry for another.
    if (go && isCar) {
        carAIactive.emplace_back(go);
    }
    return go;
}

void PoolManager::HideObjet(engine::GameObject* go, bool isCar) {
    if (!go) {
        return;
    }
    // The caller names no pool, so each is asked in turn and the search ends at the first that
    // holds the object.
    for (ObjectPool& pool : pools_) {
        if (pool.Contains(go)) {
            pool.HideObject(go);
            if (isCar) {
                Forget(go);
            }
            return;
        }
    }
}

void PoolManager::HideAllObject(std::string_view poolName) {
    if (ObjectPool* pool = Find(poolName)) {
        pool->HideAllObject();
    }
}

void PoolManager::InitAllPool() {
    for (ObjectPool& pool : pools_) {
        pool.InitPool();
    }
}

// Removes the first matching entry and keeps the order of the others; an object that is not listed
// changes nothing.
void PoolManager::Forget(const engine::GameObject* car) {
    auto it =
        std::find_if(carAIactive.begin(), carAIactive.end(),
                     [car](const engine::Ref<engine::GameObject>& r) { return r.get() == car; });
    if (it != carAIactive.end()) {
        carAIactive.erase(it);
    }
}
