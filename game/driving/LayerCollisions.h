// LayerCollisions: which physics layers of the driving scene never meet, set when the scene
// wakes. The road's volumes only need to see certain cars: a traffic car's awareness volumes see
// cars, not each other nor the road's zones; the road's recycling zones see only the player's
// car; the spawn, score and hide zones see cars and the AddTime object. Keeping the other pairs
// apart spares the physics step most of its overlap pairs.
#pragma once

#include <vector>

#include "engine/core/Component.h"

/// Two layers that never meet.
struct LayerPair {
    int a = 0;
    int b = 0;
};

class LayerCollisions : public engine::Behaviour {
public:
    /// The driving scene's layers (besides 0, where the player's car, walls and AddTime are).
    static constexpr int kTraffic = 8;       ///< traffic cars' bodies
    static constexpr int kTrafficSense = 9;  ///< traffic cars' front, back and speed volumes
    static constexpr int kPlayerZone = 10;   ///< volumes only the player's car enters
    static constexpr int kTrafficZone = 11;  ///< spawn points, the score and hide volumes

    /// Pairs of layers kept apart (scene).
    std::vector<LayerPair> ignore;

    void Awake() override;
};
