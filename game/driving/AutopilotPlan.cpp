#include "game/driving/AutopilotPlan.h"

#include <cmath>

namespace autopilot {
namespace {

/// A car is in a lane while within this of its centre (half a lane and half a car).
constexpr float kInLane = 2.9f;
/// Centre to centre along the road at which two cars touch (a long vehicle and the player's).
constexpr float kTouch = 8.5f;
/// Cars this close along the road, either way, are alongside.
constexpr float kAlongside = 10.0f;
/// Seconds of free road the driver wants in his lane before he looks for another.
constexpr float kComfort = 3.2f;
/// A lane change must buy at least this much more time.
constexpr float kWorthChanging = 0.6f;
/// Below this time to reach the car ahead, with nowhere to go, he brakes.
constexpr float kBrakeAt = 1.7f;
/// Free road (m) and time (s) ahead for the boost.
constexpr float kBoostGap = 140.0f;
constexpr float kBoostTime = 6.0f;

bool InLane(float x, float laneX) {
    return std::fabs(x - laneX) < kInLane;
}

}  // namespace

int NearestLane(const std::vector<float>& lanes, float x) {
    int best = 0;
    for (size_t i = 1; i < lanes.size(); ++i) {
        if (std::fabs(lanes[i] - x) < std::fabs(lanes[static_cast<size_t>(best)] - x)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

LaneView Look(float laneX, const Self& self, const std::vector<SeenCar>& cars) {
    LaneView v{kFree, kFree, false};
    float aheadSpeed = 0.0f;
    for (const SeenCar& c : cars) {
        if (!InLane(c.x, laneX) && !InLane(c.targetX, laneX)) {
            continue;
        }
        const float dz = c.z - self.z;
        if (std::fabs(dz) < kAlongside) {
            v.sideBlocked = true;
        }
        if (dz <= 0.0f) {
            continue;
        }
        const float gap = std::fmax(0.0f, dz - kTouch);
        if (gap < v.gap) {
            v.gap = gap;
            aheadSpeed = c.speed;
        }
    }
    if (v.gap < kFree && self.speed > aheadSpeed) {
        v.timeToReach = v.gap / (self.speed - aheadSpeed);
    }
    return v;
}

Decision Decide(const std::vector<float>& lanes, int current, const Self& self,
                const std::vector<SeenCar>& cars) {
    Decision d;
    d.lane = current;
    if (lanes.empty()) {
        return d;
    }
    const LaneView here = Look(lanes[static_cast<size_t>(current)], self, cars);
    if (here.timeToReach < kComfort) {
        float best = here.timeToReach + kWorthChanging;
        for (int side : {-1, 1}) {
            const int lane = current + side;
            if (lane < 0 || lane >= static_cast<int>(lanes.size())) {
                continue;
            }
            const LaneView there = Look(lanes[static_cast<size_t>(lane)], self, cars);
            if (!there.sideBlocked && there.timeToReach > best) {
                best = there.timeToReach;
                d.lane = lane;
            }
        }
    }
    d.brake = d.lane == current && here.timeToReach < kBrakeAt;
    d.boost = d.lane == current && here.gap > kBoostGap && here.timeToReach > kBoostTime;
    return d;
}

}  // namespace autopilot
