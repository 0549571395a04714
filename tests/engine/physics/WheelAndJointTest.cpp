// Wheel colliders on a car body (ground hit, slip, drive) and joints (a trailer hitch, a
// body held by the world).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;

namespace {

// Puts a 1000 kg car with four sprung wheels on a flat road and lets it come to rest, so that the
// tests start from a settled car and change only velocity or torque.
class WheelTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below are created in the world it sets
        // up.
        PhysicsTest::SetUp();
        // The top face lies at y = 0, so a wheel's height above the road is simply its y.
        ground_ = Box("Road", {0, -0.5f, 0}, BodyKind::Static, false, {200, 1, 200});
        car_ = GameObject::Create("Car");
        car_->transform()->position({0, 0.9f, 0});
        car_->AddComponent<BoxCollider>()->size({2, 0.5f, 4});
        body_ = car_->AddComponent<Rigidbody>();
        body_->mass(1000.0f);
        // The wheels are placed symmetrically around the car's centre, which is what makes them
        // share its weight equally.
        for (float x : {-0.9f, 0.9f}) {
            for (float z : {-1.5f, 1.5f}) {
                GameObject* w = GameObject::Create("Wheel");
                w->transform()->SetParent(car_->transform());
                // Set after parenting, so it is an offset from the car: the wheel mounts start at
                // y = 0.9 - 0.25 = 0.65.
                w->transform()->localPosition({x, -0.25f, z});
                wheels_.push_back(w->AddComponent<WheelCollider>());
            }
        }
        // 150 steps are 3 s. Without them the spring forces would still be swinging when a test
        // reads them.
        Steps(150);  // settle on the springs
    }

    // Plain pointers filled in by SetUp; the fixture never deletes what they point to.
    GameObject* ground_ = nullptr;
    GameObject* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::vector<WheelCollider*> wheels_;
};

}  // namespace

TEST_F(WheelTest, RestingWheelsReportTheirGroundHit) {
    for (WheelCollider* w : wheels_) {
        WheelHit hit;
        ASSERT_TRUE(w->isGrounded());
        // Asserted rather than expected, because the fields of the hit mean nothing unless the
        // call succeeds.
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground_->GetComponent<Collider>());
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // 1000 * 9.81 / 4 = 2452.5 N. The margin of 60 N allows for what is left of the spring
        // movement.
        EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 60.0f) << "each wheel carries a quarter";
        EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 0.01f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, w->radius(), 1e-3f) << "the wheel's centre sits a radius up";
    }
    EXPECT_GT(car_->transform()->position().y, 0.7f) << "the body hangs on its springs";
}

TEST_F(WheelTest, SlidingWheelReportsSidewaysSlipRollingOneDoesNot) {
    struct Case {
        Vector3 velocity;
        bool sliding;
    };
    // The same car is used for both cases, one after the other, so the first must be brought back
    // to rest before the second.
    for (const Case c : {Case{{0, 0, 10}, false}, Case{{8, 0, 0}, true}}) {
        SCOPED_TRACE(c.sliding ? "sliding sideways" : "rolling forwards");
        body_->velocity(c.velocity);
        // A few steps let the wheels take up the new speed, yet are too short for friction to stop
        // the sideways slide before it is measured.
        Steps(3);
        for (WheelCollider* w : wheels_) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            if (c.sliding) {
                // The sign matters: moving towards +x, the car's right, gives positive slip.
                EXPECT_GT(hit.sidewaysSlip, 0.5f) << "slides towards its right";
            } else {
                EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
                EXPECT_LT(std::fabs(hit.forwardSlip), 0.01f);
                // Rolling without slip means the rim moves at 10 m/s. A radius of 0.5 m, for
                // example, turns at 20 rad/s, or 20 * 60 / 6.283 = 191 rpm.
                EXPECT_NEAR(w->rpm(), 10.0f / w->radius() * 60.0f / (2.0f * 3.14159265f), 5.0f);
            }
        }
        body_->velocity(Vector3::zero());
        // The turning is cleared as well, so any yaw from one case cannot leak into the next.
        body_->angularVelocity(Vector3::zero());
        Steps(50);
    }
}

TEST_F(WheelTest, MotorTorqueDrivesAndBrakesStop) {
    for (WheelCollider* w : wheels_) {
        w->motorTorque(400.0f);
    }
    Steps(100);
    // Positive torque drives towards +z. After 2 s the car must have gained more than 2 m/s
    // without drifting sideways.
    EXPECT_GT(body_->velocity().z, 2.0f);
    EXPECT_NEAR(body_->velocity().x, 0.0f, 0.1f);
    for (WheelCollider* w : wheels_) {
        // Drive is taken off before braking, so the stop is not a balance between the two torques.
        w->motorTorque(0.0f);
        w->brakeTorque(3000.0f);
    }
    Steps(150);
    EXPECT_NEAR(body_->velocity().magnitude(), 0.0f, 0.1f);
}

TEST_F(PhysicsTest, HitchedTrailerFollowsItsCarWithoutTouchingIt) {
    GameObject* car = Box("Car", {0, 0, 0}, BodyKind::Kinematic, false, {2, 1, 4});
    // Both boxes are 4 m long, so they touch at 4.0 m between centres; 3.9 leaves a 0.1 m overlap
    // that must collide.
    GameObject* trailer = Box("Trailer", {0, 0, -3.9f}, BodyKind::Dynamic, false, {2, 1, 4});
    auto* hitch = trailer->AddComponent<HingeJoint>();
    hitch->axis(Vector3::up());
    // Two metres ahead of the trailer's centre, which is the middle of its front face.
    hitch->anchor({0, 0, 2});
    Steps(1);  // not connected yet: the overlapping bodies collide
    EXPECT_EQ(lrtest::PhysicsTest::Rec(trailer).Count("CE"), 1);

    // Moved before connecting, so the anchor lies at z = -4 + 2 = -2, on the car's rear face, and
    // the hitch starts without strain.
    trailer->transform()->position({0, 0, -4.0f});
    hitch->connectedBody(car->GetComponent<Rigidbody>());
    auto* rb = car->GetComponent<Rigidbody>();
    // Pulls the car 10 m at 0.1 m per step, or 5 m/s. The trailer must reach nearly that speed
    // through the hitch alone.
    for (int i = 0; i < 100; ++i) {
        rb->MovePosition(rb->position() + Vector3{0, 0, 0.1f});
        Steps(1);
    }
    const float gap =
        Vector3::Distance(car->transform()->position(), trailer->transform()->position());
    EXPECT_NEAR(gap, 4.0f, 0.1f);
    EXPECT_GT(trailer->GetComponent<Rigidbody>()->velocity().z, 4.5f);
    // Still the one contact from before the connection, although the two boxes stay face to face
    // for the whole pull.
    EXPECT_EQ(lrtest::PhysicsTest::Rec(trailer).Count("CE"), 1)
        << "connected bodies ignore each other";
}

TEST_F(PhysicsTest, FixedJointWithoutABodyHoldsToTheWorld) {
    GameObject* lamp = Box("Lamp", {0, 5, 0}, BodyKind::Dynamic);
    lamp->GetComponent<Rigidbody>()->useGravity(true);
    // With no connected body the joint holds the lamp where it is. Two seconds of free fall would
    // otherwise take it about 20 m down.
    lamp->AddComponent<FixedJoint>();
    Steps(100);
    EXPECT_NEAR(lamp->transform()->position().y, 5.0f, 0.05f);
}

// The hitch parents the trailer under its car. Bodies below other bodies keep their own
// simulated poses whichever registered first; a kinematic body below one rides along.
TEST_F(PhysicsTest, BodiesBelowMovingBodiesKeepTheirOwnPoses) {
    struct Result {
        Vector3 trailer;
        float trailerYaw;
    };
    std::vector<Result> results;
    // Runs the same scene with the two bodies registered in either order, then compares the end
    // poses, since the order in which poses are written back must not show in the result.
    for (const bool trailerFirst : {false, true}) {
        SCOPED_TRACE(trailerFirst ? "trailer registered first" : "car registered first");
        GameObject* trailer = nullptr;
        if (trailerFirst) {
            trailer = Box("Trailer", {0, 0, -4}, BodyKind::Dynamic, false, {2, 1, 4});
        }
        GameObject* car = Box("Car", {0, 0, 0}, BodyKind::Dynamic, false, {2, 1, 4});
        if (!trailerFirst) {
            trailer = Box("Trailer", {0, 0, -4}, BodyKind::Dynamic, false, {2, 1, 4});
        }
        auto* trailerBody = trailer->GetComponent<Rigidbody>();
        trailerBody->interpolation(RigidbodyInterpolation::Interpolate);
        auto* hitch = trailer->AddComponent<HingeJoint>();
        hitch->axis(Vector3::up());
        hitch->anchor({0, 0, 2});
        hitch->connectedBody(car->GetComponent<Rigidbody>());
        // The car is unturned at the origin, so the trailer's local and world poses are equal at
        // this moment and parenting does not strain the hitch.
        trailer->transform()->SetParent(car->transform());
        GameObject* sensor = Box("Sensor", {0, 2, 0}, BodyKind::Kinematic, true);
        sensor->transform()->SetParent(car->transform());

        auto* carBody = car->GetComponent<Rigidbody>();
        for (int i = 0; i < 60; ++i) {
            // Set again before each frame, because the hitch and the trailer's weight would
            // otherwise slow the car and stop its turn.
            carBody->velocity({0, 0, 5});
            carBody->angularVelocity({0, 0.5f, 0});
            Frames(1);  // fixed steps with interpolation between them
        }
        Steps(1);  // ends on a step: transforms show the simulated poses
        EXPECT_TRUE(Vector3::Approximately(trailer->transform()->position(),
                                           trailerBody->position(), 1e-3f))
            << "the car's pose written after the trailer's must not carry it off";
        // The hinge is 2 m from both centres, so a bend shortens the distance: at 60 degrees it is
        // 4 * cos(30) = 3.46 m. The wide tolerance leaves room for that swing.
        EXPECT_NEAR(
            Vector3::Distance(car->transform()->position(), trailer->transform()->position()), 4.0f,
            1.2f)
            << "hitched, swinging behind the car";
        // The sensor is moved towards its parent's pose by a step, so it may trail by about one
        // step of travel, 5 * 0.02 = 0.1 m. The tolerance of 0.15 m allows for this.
        Steps(1);
        EXPECT_TRUE(Vector3::Approximately(sensor->GetComponent<Rigidbody>()->position(),
                                           car->transform()->TransformPoint({0, 2, 0}), 0.15f))
            << "the kinematic sensor follows its moving parent";
        results.push_back(
            {trailer->transform()->position(), trailer->transform()->eulerAngles().y});
        // Destroyed at once rather than at the end of a frame, so this car is gone before the next
        // round puts another in the same place.
        Object::DestroyImmediate(car);
    }
    EXPECT_TRUE(Vector3::Approximately(results[0].trailer, results[1].trailer, 1e-3f));
    EXPECT_NEAR(results[0].trailerYaw, results[1].trailerYaw, 0.1f);
}
