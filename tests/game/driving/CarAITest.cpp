// Traffic cars: lanes and lane changes, the awareness triggers (front, speed, back), the push
// and hazard flash on touching the player, and the return to the pool after a fall.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/driving/CarAI.h"
#include "tests/game/driving/TrafficFixture.h"

namespace {

using engine::GameObject;
using traffictest::kStep;
using traffictest::TrafficFixture;

class CarAITest : public TrafficFixture {
protected:
    static float X(const CarAI* car) { return car->transform()->position().x; }
    static float Z(const CarAI* car) { return car->transform()->position().z; }
    // A light that was never wired counts as dark, so a check that expects darkness also passes on
    // a car without that light.
    static bool Lit(const engine::Ref<GameObject>& light) { return light && light->activeSelf(); }
};

TEST_F(CarAITest, DrivesItsLaneAndChangesLanesSideways) {
    CarAI* keeper = MakeCar(-6.0f, 0.0f, 10.0f, AIType::Vertical);
    CarAI* changer = MakeCar(2.0f, 40.0f, 10.0f, AIType::Chanage);
    // Puts the car in the middle of a change by hand: temp is the x it heads for, and the huge
    // restimer keeps the countdown from starting a change of its own. A finished change must
    // replace that 1000 with a fresh draw, which the last two checks rely on.
    changer->timer = 0.0f;
    changer->restimer = 1000.0f;
    changer->change = true;
    changer->temp = -2.0f;
    const float keeperZ = Z(keeper);
    const float changerX = X(changer);
    Steps(50);
    EXPECT_NEAR(Z(keeper) - keeperZ, 10.0f, 0.01f) << "speed · dt along its own forward axis";
    EXPECT_FLOAT_EQ(X(keeper), -6.0f);
    EXPECT_NEAR(X(changer) - changerX, -1.0f, 0.01f) << "sideways at 1 m/s towards the lane";
    EXPECT_TRUE(changer->change);
    // The first 50 steps are one second and bring the car to x = 1. Ending within 0.1 of -2 takes
    // 2.9 s more, about 145 steps, so some 15 steps remain for the new countdown and the timer
    // stands near 0.3. The extra 0.03 in the band check allows for the 0.02 m covered in a step.
    Steps(160);
    EXPECT_FALSE(changer->change) << "within 0.1 of the lane the change is over";
    EXPECT_LT(std::fabs(X(changer) + 2.0f), CarAI::kLaneBand + 0.03f);
    EXPECT_LT(changer->timer, 1.0f) << "counting towards the next change again";
    EXPECT_GE(changer->restimer, 6.0f);
    EXPECT_LE(changer->restimer, 9.0f);
}

TEST_F(CarAITest, ChangeToTheLaneItIsInEndsInTheSameStep) {
    CarAI* car = MakeCar(2.0f, 0.0f, 10.0f, AIType::Chanage);
    car->roadWay = {2.0f, 2.0f, 2.0f, 2.0f};  // every draw is the lane it is in
    car->timer = 0.0f;
    // Half a step, so the very first step carries the timer past it and a change begins. Since the
    // target is the lane the car is already in, that same step must also end it, leaving the timer
    // at zero and a new restimer drawn.
    car->restimer = kStep / 2;
    Steps(1);
    EXPECT_FALSE(car->change);
    EXPECT_FLOAT_EQ(car->timer, 0.0f);
    EXPECT_EQ(car->restimer, std::floor(car->restimer)) << "a whole number of seconds";
    EXPECT_GE(car->restimer, 6.0f);
    EXPECT_LE(car->restimer, 9.0f);
    EXPECT_FLOAT_EQ(X(car), 2.0f);
}

TEST_F(CarAITest, ACarHeldUpInFrontSlowsPastZero) {
    CarAI* car = MakeCar(2.0f, 0.0f, 1.0f);
    GameObject* blocker = GameObject::Create("Blocker");
    blocker->tag("AI");
    Place(blocker, 2.0f, 0.0f, 7.0f);
    // Kinematic, so neither gravity nor contact with the car moves the blocker away from the front
    // of it.
    blocker->AddComponent<engine::Rigidbody>()->isKinematic(true);
    blocker->AddComponent<engine::BoxCollider>()->size({1.8f, 1.5f, 4.0f});
    // The speed is read only after two steps, so the baseline does not depend on the step in which
    // the trigger first notices the blocker. From there 50 steps are one second and cost 4 m/s,
    // more than the 1 m/s the car began with.
    Steps(2);
    const float before = car->speed;
    Steps(50);
    EXPECT_NEAR(car->speed, before - 4.0f * 50 * kStep, 1e-3f)
        << "4 m/s² for every step something stays in front";
    EXPECT_LT(car->speed, 0.0f) << "no floor: it backs away";
}

// The cars start abreast at the same speed and gain equally, so neither leaves the other's trigger
// during the run. 250 steps are 5 s, which adds 20 m/s to each car.
TEST_F(CarAITest, TwoCarsInEachOthersSpeedTriggersBothHurryWithoutLimit) {
    CarAI* a = MakeCar(-2.0f, 0.0f, 10.0f, AIType::Vertical, true);
    CarAI* b = MakeCar(2.0f, 0.0f, 10.0f, AIType::Vertical, true);
    Steps(2);
    const float a0 = a->speed;
    const float b0 = b->speed;
    Steps(250);
    EXPECT_NEAR(a->speed, a0 + 4.0f * 250 * kStep, 1e-2f);
    EXPECT_NEAR(b->speed, b0 + 4.0f * 250 * kStep, 1e-2f);
}

TEST_F(CarAITest, BrakeLightsShowWhileThePlayerIsCloseBehind) {
    CarAI* car = MakeCar(2.0f, 20.0f, 0.0f);
    EXPECT_FALSE(Lit(car->lightRed)) << "the lights start dark";
    GameObject* player = MakePlayer(2.0f, 9.0f);
    Steps(2);
    EXPECT_TRUE(Lit(car->lightRed));
    Steps(40);
    EXPECT_TRUE(Lit(car->lightRed)) << "still inside";
    // Moves the player about 50 m behind the car, well out of the trigger, and two steps later the
    // lights must be off again.
    Place(player, 2.0f, 0.0f, -30.0f);
    Steps(2);
    EXPECT_FALSE(Lit(car->lightRed));
}

TEST_F(CarAITest, TouchingThePlayerPushesTheCarAndFlashesItsHazards) {
    CarAI* car = MakeCar(2.0f, 20.0f, 0.0f);
    GameObject* player = MakePlayer(2.0f, 16.0f);
    // The car moves off as it is pushed, so the player is placed afresh 3.6 m behind its current
    // position before each step. Placed only once, it would soon lose contact.
    for (int i = 0; i < 10; ++i) {  // the player keeps pressing on the car's tail
        Place(player, 2.0f, 0.0f, Z(car) - 3.6f);
        Steps(1);
    }
    EXPECT_GT(Z(car), 21.0f) << "pushed forward";
    EXPECT_TRUE(Lit(car->lightYellow));
    Place(player, -6.0f, 0.0f, -40.0f);
    Steps(10);
    EXPECT_TRUE(Lit(car->lightYellow)) << "lit on for the four passes after the last touch";
    // Long enough for both the flash and the push to run out. The exact comparison of z below
    // depends on it, because any push left over would still move the car.
    Steps(60);
    EXPECT_FALSE(Lit(car->lightYellow));
    EXPECT_FLOAT_EQ(car->pushSpeed(), 0.0f) << "the push has died away";
    const float z = Z(car);
    Steps(10);
    EXPECT_FLOAT_EQ(Z(car), z) << "a car of speed 0 stays where the push left it";
}

TEST_F(CarAITest, ACarThatFallsOffTheRoadGoesBackToItsPool) {
    PoolManager* pools = PoolManager::Instance();
    GameObject* go = pools->GetObject("CarAI0", true);
    ASSERT_NE(go, nullptr);
    Place(go, 2.0f, 0.0f, 0.0f);
    Steps(2);
    // Makes sure the car was counted as active first; otherwise the empty list at the end would
    // prove nothing.
    ASSERT_EQ(pools->carAIactive.size(), 1u);
    // Puts the car below the road directly instead of waiting for it to fall, so a single step has
    // to notice the height and return it.
    Place(go, 2.0f, -5.5f, 0.0f);
    Steps(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(pools->carAIactive.empty()) << "no longer counts towards the traffic cap";
}

}  // namespace
