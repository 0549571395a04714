// The player car's gearbox and needles: shifts up and down on strict comparisons, one per step,
// the first step's shift of a slow car, and the two needles and the revs at 28 km/h and at top
// speed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;

class LineCarGears : public DrivingFixture {
protected:
    /// A needle as a child of the car, resting at `restZ` degrees.
    engine::Transform* Needle(const char* name, float restZ) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->localEulerAngles({0.0f, 0.0f, restZ});
        return go->transform();
    }
    /// Local Z angle of a needle, in -180..180.
    static float AngleZ(const engine::Transform* t) {
        return engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z);
    }
};

TEST_F(LineCarGears, ShiftsOneGearPerStepOnStrictComparisons) {
    // Top speed 450 km/h: 50 m/s is exactly 0.4 of it, 25 m/s exactly 0.2, with no rounding.
    struct Case {
        const char* what;
        float speed;
        int gearBefore;
        int gearAfter;
    };
    const std::vector<Case> cases = {
        {"0.4 of top speed in second gear is no reason to shift up", 50, 1, 1},
        {"0.2 of top speed in second gear is no reason to shift down", 25, 1, 1},
        {"just above 0.4 shifts up one", 50.2f, 1, 2},
        {"well above the band still shifts only one", 100, 0, 1},
        {"below the band shifts down one", 24.8f, 2, 1},
        {"far below shifts down only one", 10, 4, 3},
        {"top speed in top gear stays in the top gear", 125, 4, 4},
    };
    LineCarControl* car = MakeCar(450.0f);
    pedals().accel = 0.5f;  // keeps the speed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->speed = c.speed;
        car->m_GearNum = c.gearBefore;
        Steps(1);
        EXPECT_EQ(car->m_GearNum, c.gearAfter);
    }
}

TEST_F(LineCarGears, ASlowCarShiftsIntoSecondAtItsFirstStep) {
    struct Case {
        float maxSpeed;
        int gear;
    };
    // At 28 km/h a 200 km/h car runs at 0.14 of top speed, a 100 km/h car at 0.28.
    for (const Case c : {Case{200, 0}, Case{100, 1}}) {
        SCOPED_TRACE(c.maxSpeed);
        LineCarControl* car = MakeCar(c.maxSpeed);
        pedals().accel = 0.5f;
        Steps(1);
        EXPECT_NEAR(car->CurrentSpeed(), 28.0f, 1e-3f);
        EXPECT_EQ(car->m_GearNum, c.gear);
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(LineCarGears, NeedlesAndRevsAtTwentyEightAndAtTopSpeed) {
    LineCarControl* car = MakeCar(200.0f, 4.0f, 8.0f, [this](LineCarControl& c) {
        c.speedPointer = Needle("speedPointer", 90.0f);
        c.gearPointer = Needle("gearPointer", 131.0f);
    });
    EXPECT_FLOAT_EQ(car->speedPointerAngleZ, 90.0f) << "the rest angle is read at wake";

    // 28 km/h in first gear: the gear factor settles at the band position 0.7 of 0..0.2.
    pedals().accel = 0.5f;
    Steps(200);
    EXPECT_EQ(car->m_GearNum, 0);
    EXPECT_NEAR(car->m_GearFactor, 0.7f, 1e-3f);
    EXPECT_NEAR(AngleZ(car->speedPointer.get()), 90.0f - 28.0f / 200.0f * 180.0f, 1e-2f);
    EXPECT_NEAR(AngleZ(car->gearPointer.get()), 131.0f + (-70.0f - 131.0f) * 0.3f, 0.05f);
    EXPECT_NEAR(car->Revs, 0.7f, 1e-3f);

    // Top speed, in the top gear: the speed needle has turned 180 degrees clockwise, the rev
    // needle sits at its end stop and the revs are full.
    pedals().accel = 1.0f;
    Steps(1500);
    EXPECT_NEAR(car->CurrentSpeed(), 200.0f, 0.01f);
    EXPECT_EQ(car->m_GearNum, LineCarControl::NoOfGears - 1);
    EXPECT_NEAR(AngleZ(car->speedPointer.get()), -90.0f, 0.05f);
    EXPECT_NEAR(AngleZ(car->gearPointer.get()), -70.0f, 0.05f);
    EXPECT_NEAR(car->gearPoniterAngleZ, -70.0f, 0.05f);
    EXPECT_NEAR(car->Revs, 1.0f, 1e-3f);
}

TEST_F(LineCarGears, EachGearSweepsTheRevNeedleFromItsOwnStartAngle) {
    LineCarControl* car = MakeCar(200.0f);
    car->gearPointer = Needle("gearPointer", 131.0f);
    const float starts[] = {96.5f, 62.5f, 28.5f, -4.5f};
    for (int gear = 1; gear <= 4; ++gear) {
        SCOPED_TRACE(gear);
        car->m_GearNum = gear;
        car->m_GearFactor = 0.0f;
        car->SetPointerAngle();
        EXPECT_NEAR(AngleZ(car->gearPointer.get()), starts[gear - 1], 1e-3f);
    }
    car->m_GearNum = 7;  // no such gear: the needle keeps its last angle
    car->SetPointerAngle();
    EXPECT_NEAR(AngleZ(car->gearPointer.get()), -4.5f, 1e-3f);
}

}  // namespace
