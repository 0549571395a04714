// PoolManager: the process-wide set of named object pools, set up from the pool asset on first
// use, and the list of traffic cars currently taken from pools.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ObjectPool.h"
#include "game/core/Single.h"
#include "game/core/StringKeys.h"

class PoolManager : public Single<PoolManager> {
public:
    /// Sets up the pools of the pool asset (resource path "pool").
    PoolManager();
    /// Sets up the given pools (tests, tools). A repeated name is logged and the first kept.
    explicit PoolManager(std::vector<ObjectPool> pools);

    /// Pool by name; the pools themselves are held in the asset's order (see pools()).
    std::unordered_map<std::string, ObjectPool*, StringKeyHash, std::equal_to<>> poolDict;
    /// Traffic cars taken with isCar and not yet put back.
    std::vector<engine::Ref<engine::GameObject>> carAIactive;

    /// An object of the pool `poolName`, or null (logged) when there is no such pool.
    engine::GameObject* GetObject(std::string_view poolName, bool isCar);
    /// Puts `go` away in the first pool that holds it; an object of no pool is left alone.
    void HideObjet(engine::GameObject* go, bool isCar);
    /// Puts away every active object of the pool `poolName`.
    void HideAllObject(std::string_view poolName);
    /// Forgets every pool's objects (the scene that held them is gone).
    void InitAllPool();

    /// The pools in the asset's order.
    const std::vector<ObjectPool>& pools() const { return pools_; }

private:
    void Setup(std::vector<ObjectPool> pools);
    ObjectPool* Find(std::string_view poolName);
    void Forget(const engine::GameObject* car);

    std::vector<ObjectPool> pools_;
};
