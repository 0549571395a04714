// Rigid bodies: gravity through the frame loop, kinematic motion and switching, compound
// bodies, constraints, interpolation, and bad input that must never turn into NaN poses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/TriggerOverlap.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;

// Falls for one second, then lands on ground added afterwards. The exact drop is 0.5 * 9.81 =
// 4.905 m, but a solver that updates velocity before position drops 9.81 * 0.02 * 0.02 * 1275 =
// 5.00 m over 50 steps, so the position tolerance of 0.15 m has to cover about 0.1 m of stepping
// error.
TEST_F(PhysicsTest, BodyFallsUnderGravityAndComesToRestOnTheGround) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->position({0, 10, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    world().RunSeconds(1.0);  // 50 fixed steps inside 60 frames
    EXPECT_NEAR(ball->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    // Velocity has no such error: 50 steps of 9.81 * 0.02 add up to 9.81 m/s, hence the tighter
    // tolerance.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);

    // A 1 m thick box centred at -0.5 has its top face at y = 0, so the resting height of 0.5
    // below is the sphere's radius.
    Box("Ground", {0, -0.5f, 0}, BodyKind::Static, false, {20, 1, 20});
    world().RunSeconds(3.0);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyPushesAndCanTurnDynamic) {
    GameObject* pusher = Box("Pusher", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* crate = Box("Crate", {1.2f, 0, 0}, BodyKind::Dynamic);
    auto* rb = pusher->GetComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        // Moves 0.1 m per 0.02 s step, which is the 5 m/s expected below. The target is built from
        // the body's current position, so one step must run between two moves for them to add up.
        rb->MovePosition(rb->position() + Vector3{0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(rb->velocity().x, 5.0f, 0.01f) << "a kinematic body reports how it moved";
    // The pusher's centre ends at x = 1.0. The crate began at 1.2, so it can pass 1.5 only by
    // being pushed.
    EXPECT_GT(crate->transform()->position().x, 1.5f);
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().x, 1.0f);

    // The same body goes from kinematic to dynamic without being recreated. Ten steps of free fall
    // drop it about 0.2 m, well past the 0.05 m asked for, and y is read first because only the
    // change matters.
    rb->isKinematic(false);
    rb->useGravity(true);
    const float y = pusher->transform()->position().y;
    Steps(10);
    EXPECT_LT(pusher->transform()->position().y, y - 0.05f);
}

TEST_F(PhysicsTest, CollidersUnderOneBodyFormACompound) {
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    // Without gravity the car stays at y = 0, which the pivot check at the end relies on.
    rb->useGravity(false);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(car->transform());
        part->transform()->localPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    GameObject* heavy = GameObject::Create("Heavy");
    heavy->transform()->SetParent(car->transform());
    heavy->transform()->localPosition({1, 0, 0});
    // Three times the volume of a unit cube. If the two parts are unit cubes of equal density, the
    // centre lies at (-1 + 1 + 3) / 5 = 0.6 on x.
    heavy->AddComponent<BoxCollider>()->size({1, 1, 3});
    Steps(1);
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_GT(rb->centerOfMass().x, 0.3f) << "weighted towards the larger volume";
    EXPECT_EQ(heavy->GetComponent<Collider>()->attachedRigidbody(), rb);

    // Setting the centre of mass replaces the computed one. The car is unturned at the origin, so
    // the local and world values agree.
    rb->centerOfMass({0, -0.5f, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-4f);
    // The point is level with the centre of mass and 1 m to its side, so the impulse has a lever
    // arm about y alone: (1, 0, 0) x (0, 0, 100) = (0, -100, 0). The turn is negative, which is
    // why the check takes the absolute value.
    rb->AddForceAtPosition({0, 0, 100}, {1, -0.5f, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f) << "off-centre impulse turns the body";
    // The body turns about a point 0.5 m below the pivot. The transform has to be worked back from
    // that point, or the car would appear shifted down by the offset.
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 1e-3f) << "the object keeps its pivot";
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
    GameObject* go = Box("Sled", {0, 0, 0}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->useGravity(true);
    // The y velocity, gravity and the torque below all act on frozen axes and must have no effect.
    // Only x is free: 1 m/s for 20 steps of 0.02 s gives 0.4 m.
    rb->velocity({1, 5, 0});
    rb->AddTorque({0, 0, 50}, ForceMode::Impulse);
    Steps(20);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 0.4f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()), 0.0f,
                0.01f);
}

TEST_F(PhysicsTest, InterpolatedBodyShowsAPoseBetweenSteps) {
    GameObject* go = Box("Smooth", {0, 0, 0}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->interpolation(RigidbodyInterpolation::Interpolate);
    rb->velocity({10, 0, 0});
    world().RunFrames(7);  // 7/60 s: 5 fixed steps and part of the next
    // Seven frames are 0.1167 s: five steps end at x = 1.0 and 0.0167 s is left over, 83% of a
    // step. Blending from 0.8 to 1.0 by that share shows about 0.97, behind the solver.
    const float shown = go->transform()->position().x;
    const float solver = rb->position().x;
    EXPECT_NEAR(solver, 1.0f, 1e-3f);
    EXPECT_GT(shown, 0.8f);
    EXPECT_LT(shown, solver);
    // Completes 60 frames, or 50 steps at 10 m/s. If the displayed pose were read back as the
    // body's position, the body would lose distance and fall short of 10 m.
    world().RunFrames(53);
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-2f) << "display poses never feed back";
}

TEST_F(PhysicsTest, BadInputIsLoggedOncePerObjectAndClamped) {
    GameObject* root = GameObject::Create("Root");
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetParent(root->transform());
    auto* box = crate->AddComponent<BoxCollider>();
    // Zero, negative and NaN in one call count as one kind of bad input and give one log line.
    box->size({0, -2, NAN});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->mass(0.0f);
    rb->velocity({NAN, 0, 0});
    // Shares its log line with the NaN velocity above, as both are non-finite vectors on the same
    // object.
    rb->AddForce({INFINITY, 0, 0});
    Box("Ground", {0, -5, 0}, BodyKind::Static, false, {20, 1, 20});
    // Two seconds, while the fall to the ground's top at y = -4.5 takes about one. The clamped box
    // must still be solid enough to stop there.
    Steps(100);
    box->size({0, 0, 0});  // the same kind again: no second line
    Steps(1);

    EXPECT_EQ(log_.Count("'Root/Crate'"), 3) << "size, mass and the non-finite vector";
    EXPECT_EQ(log_.Count("BoxCollider on 'Root/Crate'"), 1);
    EXPECT_EQ(log_.Count("mass 0 kg"), 1);
    EXPECT_GT(rb->mass(), 0.0f);
    EXPECT_TRUE(crate->transform()->position().IsFinite());
    EXPECT_GT(crate->transform()->position().y, -4.55f) << "lands on the ground, not through it";
}

TEST_F(PhysicsTest, AStepNeverProducesANonFinitePose) {
    GameObject* go = Box("Rocket", {0, 0, 0}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    for (int i = 0; i < 5; ++i) {
        // The values are finite, so a plain check of the input lets them through, but near the
        // float limit of about 3.4e38 their squares and sums overflow. Even rounds change the
        // velocity directly and odd ones go through mass and time step.
        rb->AddForce({3e38f, 3e38f, 0}, i % 2 ? ForceMode::Force : ForceMode::VelocityChange);
        Steps(1);
        EXPECT_TRUE(go->transform()->position().IsFinite());
        EXPECT_TRUE(rb->velocity().IsFinite());
        EXPECT_LT(go->transform()->position().magnitude(), 1e6f);
    }
    // Five overflowing rounds still give a single line for this object.
    EXPECT_EQ(log_.Count("'Rocket'"), 1);
}

TEST(BoxOverlap, SeparatingAxesHandleTurnedBoxes) {
    // A 2 m box at the origin against one turned 45 degrees about Y, which reaches sqrt(2)
    // towards it; a turned box tilted about Z too needs the edge axes.
    struct Case {
        float x;
        Vector3 euler;
        bool overlap;
    };
    // Each pair of distances straddles the touching point. Unturned boxes touch at 1 + 1 = 2, the
    // 45 degree one at 1 + 1.414 = 2.414. Turned about both axes, the box reaches 0.5 + 0.5 +
    // 0.707 = 1.707 along x, so it touches at 2.707, between 2.6 and 2.8.
    const Case cases[] = {
        {2.3f, {0, 45, 0}, true}, {2.5f, {0, 45, 0}, false}, {1.9f, {0, 0, 0}, true},
        {2.1f, {0, 0, 0}, false}, {2.6f, {0, 45, 45}, true}, {2.8f, {0, 45, 45}, false},
    };
    const btVector3 half(1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        const btTransform a = btTransform::getIdentity();
        const btTransform b(detail::ToBt(Quaternion::Euler(c.euler)), btVector3(c.x, 0, 0));
        EXPECT_EQ(detail::BoxesOverlap(half, a, half, b), c.overlap);
        // Swapping the boxes must not change the answer, although the turned box now supplies the
        // first set of axes.
        EXPECT_EQ(detail::BoxesOverlap(half, b, half, a), c.overlap);
    }
}
