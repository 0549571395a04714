// Random: the seedable random source game code draws from, so a seeded headless run repeats.
#pragma once

#include <cstdint>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// An integer in [min, max): the maximum is excluded; min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max]: both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine
