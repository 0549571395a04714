// RoadSetting: the endless road. It holds the road's segments and its four lane positions (which
// the traffic drives on), and leap-frogs the segment left furthest behind to the front each time
// the player enters a segment's trigger. The two segments moved last, the furthest ahead, are
// kept hidden until the player comes closer.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

class RoadSetting : public engine::Behaviour {
public:
    /// The live instance of the driving scene.
    static engine::Ref<RoadSetting> Instance;

    /// The road's segments in road order (scene).
    std::vector<engine::Ref<engine::GameObject>> roads;
    /// Lane centre x-positions, left to right (scene).
    std::vector<float> roadWay;
    /// Index of the next segment to move; -1 until the first trigger arms the recycler.
    int currentRoad = -1;
    /// How far a segment jumps forward (scene): the length of the whole set of segments.
    float distance = 0.0f;
    /// The moved segment's new local position.
    engine::Vector3 v;

    void Awake() override;

    /// Moves the oldest segment to the front (the first call of a run only arms the recycler).
    void SetNextRoad();
};
