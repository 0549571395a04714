/*
 * Checks the maths types and the random generator against values worked out by hand. Rotations are
 * judged by what they do to vectors or by the angle between them, so the tests do not depend on
 * quaternion components. A table of cases fixes the axis conventions, which the matrix and
 * look-rotation checks then rely on. The random test seeds the shared generator before it draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"

using namespace engine;

namespace {

struct RotationCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

}  // namespace

TEST(Math, EulerRotationsFollowTheLeftHandedConventions) {
    const RotationCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // pitch down
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},   // pitch up
        {{-90, 0, 0}, Vector3::up(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},  // roll
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // Z first, then X, then Y: roll takes right to up, pitch takes up to forward, yaw
        // takes forward to right.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
    };
    for (const auto& c : cases) {
        Vector3 got = Quaternion::Euler(c.euler) * c.input;
        EXPECT_TRUE(Vector3::Approximately(got, c.expected))
            << "Euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ") gave (" << got.x
            << "," << got.y << "," << got.z << ")";
    }
}

TEST(Math, EulerAnglesRoundTripInto0To360) {
    const Vector3 angles[] = {{10, 20, 30}, {-30, 200, 45}, {80, 350, 5}, {0, 0, 0}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // Different angle triples can describe one rotation, and -30 has to come back as a value
        // of at least 0, so the rotations are compared instead of the numbers.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Math, LookRotationAndMatrices) {
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::up(), Vector3::up()));
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then rotation, then translation: (0,0,1) grows to (0,0,2), yaw turns it to (2,0,0),
    // and the offset gives (3,2,3).
    EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(Vector3::Approximately(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1}));
}

TEST(Math, MathfInterpolationClampsAndTakesTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1.0f);
    // A range of zero width would divide 0 by 0; the expected answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    // The short way from 350 to 10 is +20, so halfway is 360. The result is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3.0f);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // 350 - 10 is 340, which wraps to -20, the shorter turn.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
}

TEST(Math, RandomRangeBoundsAndSeeding) {
    Random::InitState(42);
    std::set<int> seen;
    // With this many draws from four values, one that is missing from the set is practically out
    // of reach.
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the integer maximum is excluded";
        seen.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // The float overload may return its maximum, unlike the integer one.
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range yields the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed repeats the sequence";
}
