// ObjectPoolList: the pool asset: the list of pools (name, template, MaxCount) that PoolManager
// sets up. It is the one component of the prefab at the resource path "pool".
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ObjectPool.h"

class ObjectPoolList : public engine::Component {
public:
    /// Where the asset lives in the source tree.
    static constexpr std::string_view PoolConfigPath = "assets/Resources/pool.prefab";
    /// The resource path PoolManager loads it from.
    static constexpr std::string_view ResourcePath = "pool";

    std::vector<ObjectPool> PoolList;
};
