// AutopilotPlan: how the autopilot reads the road: for each lane, how much free road lies ahead
// of the player's car and how soon it would reach the car there, and from that which lane to
// drive in, whether to brake and whether the road is free enough to boost.
#pragma once

#include <vector>

namespace autopilot {

/// A traffic car as the driver sees it.
struct SeenCar {
    float x = 0.0f;
    float z = 0.0f;
    /// Where it is heading sideways (its lane's x, or the lane it is changing to).
    float targetX = 0.0f;
    /// m/s.
    float speed = 0.0f;
};

/// The player's car.
struct Self {
    float x = 0.0f;
    float z = 0.0f;
    /// m/s.
    float speed = 0.0f;
};

/// One lane as seen from the player's car.
struct LaneView {
    /// Free road ahead, bumper to bumper, m (very large when none).
    float gap = 0.0f;
    /// Seconds until the car would close the gap (very large when it is not closing).
    float timeToReach = 0.0f;
    /// A car is alongside: no changing into this lane now.
    bool sideBlocked = false;
};

struct Decision {
    int lane = 0;
    bool brake = false;
    bool boost = false;
};

/// Very large: no car ahead, or not closing.
inline constexpr float kFree = 1.0e6f;

/// The lane whose centre is nearest to `x`.
int NearestLane(const std::vector<float>& lanes, float x);

/// How lane `laneX` looks from `self` among `cars`.
LaneView Look(float laneX, const Self& self, const std::vector<SeenCar>& cars);

/// Where to drive next, from lane `current` (the lane being held or changed into).
Decision Decide(const std::vector<float>& lanes, int current, const Self& self,
                const std::vector<SeenCar>& cars);

}  // namespace autopilot
