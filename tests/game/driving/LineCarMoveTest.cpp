// The player car's step: the speed table row by row, the floor and ceiling of its speed, the
// boost running out inside one step, and the heading taken from the steering.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/driving/LineCarAudio.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;

// Length of one physics step in seconds. A rate of 4 m/s per second therefore changes the speed by
// 0.08 in one step.
constexpr float kDt = 0.02f;
// 28 km/h in m/s (28 / 3.6), the lowest speed the car is held at.
constexpr float kFloor = 7.77778f;

class LineCarMove : public DrivingFixture {
protected:
    // The car gets a top speed of 200 km/h, gains 4 m/s per second on the throttle and loses 8 on
    // the brake. The audio component is linked by hand because the step eases its pitch offset
    // through the car.
    void SetUp() override {
        DrivingFixture::SetUp();
        car_ = MakeCar(200.0f, 4.0f, 8.0f);
        audio_ = car_->gameObject()->AddComponent<LineCarAudio>();
        car_->lineCarAudio = audio_;
    }
    LineCarControl* car_ = nullptr;
    LineCarAudio* audio_ = nullptr;
};

TEST_F(LineCarMove, SpeedChangesByTheFirstMatchingRow) {
    // Every row starts at 20 m/s with the pitch and camera offsets signed against the row's
    // outcome (+x, -z), an engine pitch offset of 0.1 and a target pitch of 0.3.
    struct Row {
        const char* what;
        bool boost;
        float accel;
        int brake;
        float dv;     // speed change in one step
        // The start values are +2 for bodyRotationX and -0.05 for camerZ, so the two signs read
        // differently: an xSign of -1 means the step flipped the value, while a zSign of -1 means
        // it is unchanged.
        float xSign;  // sign of bodyRotationX afterwards
        float zSign;  // sign of camerZ afterwards
        float p;      // engine pitch offset afterwards
    };
    // Easing covers 10 * 0.02 = 0.2 of the remaining distance per step: from 0.1 the offset goes
    // to 0.14 on the way to 0.3, or to 0.08 on the way to zero.
    const float toPitch = 0.1f + (0.3f - 0.1f) * 10 * kDt;
    const float toZero = 0.1f * (1 - 10 * kDt);
    const std::vector<Row> rows = {
        {"boost", true, 0, 0, 10 * kDt, -1, +1, 0.1f},
        {"boost beats the brake", true, 0, 1, 10 * kDt, -1, +1, 0.1f},
        {"throttle", false, 1, 0, 4 * kDt, -1, +1, toPitch},
        {"brake", false, 0, 1, -8 * kDt, +1, -1, toZero},
        {"coasting", false, 0, 0, -3 * kDt, -1, -1, toZero},
        {"brake and throttle: brake wins", false, 1, 1, -8 * kDt, +1, +1, toZero},
        {"half throttle changes nothing", false, 0.5f, 0, 0, +1, -1, 0.1f},
        {"half throttle with brake changes nothing", false, 0.5f, 1, 0, +1, -1, 0.1f},
    };
    // A step changes most of these fields, so each row sets them all again and does not depend on
    // the row before. The reserve of 3 s is far more than one step of boost uses.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        car_->speed = 20.0f;
        car_->Fuel = 3.0f;
        car_->useFull = r.boost;
        car_->bodyRotationX = 2.0f;
        car_->camerZ = -0.05f;
        car_->pitch = 0.3f;
        audio_->p = 0.1f;
        pedals().accel = r.accel;
        pedals().brake = r.brake;
        Steps(1);
        EXPECT_NEAR(car_->speed, 20.0f + r.dv, 1e-4f);
        EXPECT_FLOAT_EQ(car_->bodyRotationX, 2.0f * r.xSign);
        EXPECT_FLOAT_EQ(car_->camerZ, 0.05f * r.zSign);
        EXPECT_NEAR(audio_->p, r.p, 1e-5f);
        // f is the sum of both pedals capped at 1: half throttle with the brake is 1.5 and becomes
        // 1.
        EXPECT_FLOAT_EQ(car_->f, std::fmin(r.accel + static_cast<float>(r.brake), 1.0f));
        if (r.boost) {
            EXPECT_NEAR(car_->Fuel, 3.0f - kDt, 1e-5f) << "the boost spends its reserve";
        }
    }
}

TEST_F(LineCarMove, SpeedStaysBetweenTheFloorAndTheTopSpeed) {
    struct Case {
        const char* what;
        float maxSpeed;
        float start;
        float accel;
        int brake;
        int steps;
        float end;
    };
    // The step counts leave time to reach the limit: braking from 40 to 7.78 at 8 m/s per second
    // takes about 4 s of the 6 s in 300 steps. A top speed of 20 km/h is 5.56 m/s, below the
    // floor, and there the floor wins. In the last case 36 * 0.27778 is 10.00008, a shade above
    // the start of 10, and half throttle adds nothing, so the end value shows that the speed was
    // set to the limit.
    const std::vector<Case> cases = {
        {"braking ends at 28 km/h", 200, 40, 0, 1, 300, kFloor},
        {"coasting ends at 28 km/h", 200, 12, 0, 0, 300, kFloor},
        {"throttle ends at top speed", 200, 50, 1, 0, 300, 200 * 0.27778f},
        {"a top speed below 28 km/h holds 28 km/h", 20, 5, 1, 0, 50, kFloor},
        {"exactly at top speed the speed is set to it", 36, 10, 0.5f, 0, 1, 36 * 0.27778f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car_->MaxSpeed = c.maxSpeed;
        car_->speed = c.start;
        pedals().accel = c.accel;
        pedals().brake = c.brake;
        Steps(c.steps);
        EXPECT_FLOAT_EQ(car_->speed, c.end);
    }
}

TEST_F(LineCarMove, ABoostWithAlmostNoReserveEndsInsideItsStep) {
    // The clip holds 8000 samples at 8000 Hz, one second of sound. The test runs for only two
    // steps, so silence after the first one cannot be the clip reaching its end.
    auto clip = engine::AudioClip::Create("dq", std::vector<std::int16_t>(8000, 100), 1, 8000);
    car_->fullAudioSource->clip = clip.get();
    car_->fullAudioSource->Play();
    car_->speed = 20.0f;
    car_->Fuel = 0.01f;
    car_->useFull = true;
    // The step takes 0.02 s from a reserve of 0.01 s and leaves it at about -0.01. The speed still
    // gains the full 0.2, and the boost is switched off in the same step.
    Steps(1);
    EXPECT_NEAR(car_->speed, 20.0f + 10 * kDt, 1e-5f);
    EXPECT_LT(car_->Fuel, 0.0f);
    EXPECT_FALSE(car_->useFull);
    EXPECT_FALSE(car_->fullAudioSource->isPlaying()) << "the boost sound stops with it";
    Steps(1);
    EXPECT_NEAR(car_->speed, 20.0f + 10 * kDt - 3 * kDt, 1e-5f) << "then it coasts";
}

TEST_F(LineCarMove, FullRightSteeringHeadsTheCarTenDegreesOffTheRoadAxis) {
    car_->bodyRotationY = 10.0f;
    car_->speed = 30.0f;
    pedals().accel = 0.5f;  // keeps the speed
    pedals().steer = 1.0f;
    engine::Transform* t = car_->transform();
    const engine::Vector3 before = t->position();
    Steps(1);
    // Full steering uses the whole of bodyRotationY, and 6.28 stands for two pi as in the expected
    // motion. One step covers 30 * 0.02 = 0.6 units, about 0.591 along z and 0.104 along x.
    const float heading = 10.0f / 360.0f * 6.28f;  // 0.174 rad
    const engine::Vector3 moved = t->position() - before;
    EXPECT_NEAR(moved.z, 30.0f * kDt * std::cos(heading), 1e-4f);
    EXPECT_NEAR(moved.x, 30.0f * kDt * std::sin(heading), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::identity()), 1e-3f)
        << "the root never turns";

    // Without the clamp the heading would be three times as large and the car would move about 0.3
    // sideways instead of 0.104. The swing from right to left shows in the very next step, so the
    // heading is not eased.
    pedals().steer = -3.0f;  // clamped to full left
    const engine::Vector3 again = t->position();
    Steps(1);
    EXPECT_NEAR((t->position() - again).x, -30.0f * kDt * std::sin(heading), 1e-4f);
}

}  // namespace
