// SpawnTime: keeps the scene's one AddTime object out on the road ahead: a few seconds after it
// was last placed, a switched-off AddTime comes back in a random lane at this object's distance.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SpawnTime : public engine::Behaviour {
public:
    float timer = 0.0f;
    /// Seconds between placements (scene).
    float restartime = 5.0f;
    /// The object's template (scene).
    engine::Ref<engine::GameObject> AddTime;
    /// The one object made from it.
    engine::Ref<engine::GameObject> go;
    /// Lane centre x-positions, from the road.
    std::vector<float> roadWay;

    void Start() override;
    void Update() override;
};
