// The autopilot's reading of the road: it keeps a free lane, changes to the freer neighbour when
// it closes on a slower car, never into a car alongside, brakes when boxed in and boosts on a
// long free road.
#include <gtest/gtest.h>

#include <vector>

#include "game/driving/AutopilotPlan.h"

namespace {

using autopilot::Decide;
using autopilot::Decision;
using autopilot::SeenCar;
using autopilot::Self;

// Lane centres from left to right, 4 m apart. The tests name a lane by its index here, so lane 2
// is the one at x = 2.
const std::vector<float> kLanes = {-6.0f, -2.0f, 2.0f, 6.0f};

// Passes x twice, as where the car is and as the lane it is heading for, so it holds its lane. A
// car that is changing lanes needs a SeenCar written out with two different values.
SeenCar Car(float x, float z, float speed) {
    return SeenCar{x, z, x, speed};
}

TEST(AutopilotPlan, PicksLanesBrakesAndBoostsAsADriverWould) {
    const Self self{2.0f, 0.0f, 40.0f};
    struct Case {
        const char* what;
        std::vector<SeenCar> cars;
        Decision want;
    };
    // Decision reads lane, brake, boost. With the 8.5 m bumper allowance checked in the next test,
    // a car at 120 doing 35 is 111.5 m off and closing at 5 m/s, about 22 s away, while one at 60
    // doing 10 is 51.5 m off and closing at 30, under 2 s away.
    const Case cases[] = {
        {"empty road: stay and boost", {}, {2, false, true}},
        {"a car far ahead, closing slowly: stay", {Car(2, 120, 35)}, {2, false, false}},
        {"closing on a slow car: the freer neighbour",
         {Car(2, 60, 10), Car(-2, 70, 15)},
         {3, false, false}},
        {"a car alongside on the right: the left",
         {Car(2, 60, 10), Car(6, 3, 40)},
         {1, false, false}},
        {"a car changing into the left lane counts there too",
         {Car(2, 60, 10), Car(6, 3, 40), SeenCar{-5.0f, 4.0f, -2.0f, 40.0f}},
         {2, false, false}},
        {"boxed in and close: brake",
         {Car(2, 40, 10), Car(6, 2, 40), Car(-2, -3, 40)},
         {2, true, false}},
    };
    for (const Case& c : cases) {
        const Decision d = Decide(kLanes, 2, self, c.cars);
        EXPECT_EQ(d.lane, c.want.lane) << c.what;
        EXPECT_EQ(d.brake, c.want.brake) << c.what;
        EXPECT_EQ(d.boost, c.want.boost) << c.what;
    }
}

TEST(AutopilotPlan, LooksAtTheNearestCarAheadInTheLane) {
    const Self self{-2.0f, 100.0f, 30.0f};
    // Of these four only the car at 130 should count: 180 is farther in the same lane, 110 is in
    // another lane and 50 is behind. The gap is 21.5 m, closed at 30 - 20 = 10 m/s in 2.15 s.
    const auto v = autopilot::Look(
        -2.0f, self, {Car(-2, 180, 20), Car(-2, 130, 20), Car(2, 110, 0), Car(-2, 50, 0)});
    EXPECT_NEAR(v.gap, 130.0f - 100.0f - 8.5f, 1e-4f) << "bumper to bumper, ahead only";
    EXPECT_NEAR(v.timeToReach, v.gap / 10.0f, 1e-4f);
    EXPECT_FALSE(v.sideBlocked);
    // 3.9 is 1.9 m from lane 2 and 2.1 m from lane 3. A point outside the road still gets its
    // outermost lane.
    EXPECT_EQ(autopilot::NearestLane(kLanes, 3.9f), 2);
    EXPECT_EQ(autopilot::NearestLane(kLanes, -7.5f), 0);
}

}  // namespace
