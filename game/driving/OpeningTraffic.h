// OpeningTraffic: puts a few pooled traffic cars on the road ahead when the run starts, so the
// road is not empty while the spawn points ahead wait out their first seconds. Each of its
// child objects is a place for one car; the cars count against the traffic cap like any other.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpawnParent;

class OpeningTraffic : public engine::Behaviour {
public:
    /// The spawner group whose pools and models it shares (scene).
    engine::Ref<SpawnParent> spawnParent;
    /// Model numbers it may place (scene), as a spawn point's.
    std::vector<int> strs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19};

    void Start() override;
};
