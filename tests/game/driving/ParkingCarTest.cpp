// The level car on wheel colliders: it holds a walking pace forwards and backwards, reverses
// only after stopping, stops by itself when the pedal is released, steers, and takes the input
// system's throttle, reverse toggle, brake and arrows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "game/core/GamePrefs.h"
#include "game/driving/InputSystem.h"
#include "tests/game/driving/DrivingFixture.h"
#include "tests/game/driving/LevelCarKit.h"

using drivingtest::DrivingFixture;

namespace {

class ParkingCarTest : public DrivingFixture {
protected:
    // The base set-up comes first, then the ground, then the car, so the car has something to land
    // on during the 60 steps (1.2 s). Each test therefore starts with its springs settled.
    void SetUp() override {
        DrivingFixture::SetUp();
        drivingtest::MakeGround();
        car_ = drivingtest::MakeParkingCar();
        Steps(60);  // settle on the springs
    }
    // Calls Drive again before each single physics step, so the inputs stay fresh for the whole
    // stretch, like a pedal and wheel held in place.
    void Hold(float steer, float motor, int brake, int steps) {
        for (int i = 0; i < steps; ++i) {
            car_->Drive(steer, motor, brake);
            Steps(1);
        }
    }
    ParkingCar* car_ = nullptr;
};

}  // namespace

TEST_F(ParkingCarTest, HoldsWalkingPaceBothWaysAndBrakesBeforeReversing) {
    Hold(0, 1, 0, 300);
    EXPECT_GT(car_->ForwardSpeed(), 3.0f);
    EXPECT_LT(car_->ForwardSpeed(), car_->maxForwardSpeed + 0.3f);
    // Five steps are 0.1 s, too short to stop from above 3 m/s, so the car is caught still rolling
    // forwards. The 400 steps further down leave time to stop and then gather speed backwards.
    Hold(0, -1, 0, 5);
    EXPECT_TRUE(car_->braking()) << "asking for reverse while rolling forwards brakes first";
    EXPECT_GT(car_->ForwardSpeed(), 0.0f);
    Hold(0, -1, 0, 400);
    EXPECT_LT(car_->ForwardSpeed(), -1.8f);
    EXPECT_GT(car_->ForwardSpeed(), -(car_->maxReverseSpeed + 0.3f));
    EXPECT_TRUE(car_->reversing());
}

TEST_F(ParkingCarTest, RollsToAStopWithoutPedalAndBrakesHard) {
    Hold(0, 1, 0, 250);
    const float z0 = car_->transform()->position().z;
    Hold(0, 0, 0, 250);
    EXPECT_NEAR(car_->ForwardSpeed(), 0.0f, 0.05f) << "released, the car comes to rest";
    EXPECT_LT(car_->transform()->position().z - z0, 6.0f) << "within a few metres";
    Hold(0, 1, 0, 250);
    Hold(0, 0, 1, 60);
    EXPECT_NEAR(car_->ForwardSpeed(), 0.0f, 0.05f) << "the brake stops it within 1.2 s";
}

TEST_F(ParkingCarTest, SteeringTurnsTheCarTheWayAsked) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        const float yaw0 = car_->transform()->eulerAngles().y;
        Hold(steer, 1, 0, 90);
        // DeltaAngle gives the signed shortest turn, so crossing 360 does not upset the result:
        // from 350 to 20 it is +30. Multiplying by steer makes a left turn of -30 count as 30 too.
        const float turned = engine::Mathf::DeltaAngle(yaw0, car_->transform()->eulerAngles().y);
        EXPECT_GT(turned * steer, 20.0f) << "positive steering turns right (clockwise from above)";
        // Two seconds of brake with the wheels straight, so the second pass does not start with
        // the first one's speed.
        Hold(0, 0, 1, 100);
    }
}

TEST_F(ParkingCarTest, TakesTheInputSystemsValues) {
    GamePrefs::SetInt(InputSystem::kControlTypeKey, 1);  // the arrow buttons steer
    auto* input = engine::GameObject::Create("Input")->AddComponent<InputSystem>();
    Frames(2);
    ASSERT_EQ(input->parkingCar.get(), car_) << "found as the endless-road car is";
    input->Accel(true);  // the throttle button
    // The test no longer calls Drive itself, so any movement from here on comes through the input
    // component.
    Steps(150);
    EXPECT_GT(car_->ForwardSpeed(), 2.0f);
    input->Accel(false);
    input->Brake(true);
    // The car has to stand still before the toggle, because asking for reverse while it rolls
    // forwards brakes first.
    Steps(80);
    input->Brake(false);
    EXPECT_NEAR(car_->ForwardSpeed(), 0.0f, 0.05f);
    input->ToggleReversing();
    input->Accel(true);
    input->left = true;
    const float yaw0 = car_->transform()->eulerAngles().y;
    Steps(150);
    EXPECT_LT(car_->ForwardSpeed(), -1.0f)
        << "the reverse toggle turns the throttle button into reverse";
    EXPECT_GT(engine::Mathf::DeltaAngle(yaw0, car_->transform()->eulerAngles().y), 5.0f)
        << "reversing with the wheels to the left swings the nose right";
}
