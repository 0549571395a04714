// Ray queries, and physics components built from scene data, copied by Instantiate and
// registered when physics is installed after them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;

// Casts rays at boxes of known size, then checks that physics components register whichever way
// they come into being: from scene data, as an instantiated copy, or before physics is installed.
// The registration tests count bodies and let them fall, since a body resting at the right height
// shows that its collider, its Rigidbody and the ground all reached the physics world.
TEST_F(PhysicsTest, RaycastFindsTheFirstColliderItMayHit) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, BodyKind::Static, false, {20, 1, 20});
    GameObject* car = GameObject::Create("Car");
    car->transform()->position({0, 3, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->useGravity(false);
    // Roof has a collider but no Rigidbody of its own, so a hit on it must report the body of its
    // parent, Car.
    GameObject* roof = GameObject::Create("Roof");
    roof->transform()->SetParent(car->transform());
    roof->transform()->localPosition({2, 0, 0});
    roof->layer(9);
    auto* roofBox = roof->AddComponent<BoxCollider>();
    car->AddComponent<BoxCollider>();
    GameObject* mist = Box("Mist", {2, 6, 0}, BodyKind::Static, true, {2, 1, 2});
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, mist->GetComponent<Collider>()) << "triggers are hit by default";
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vector3::down(), hit, 100.0f,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, roofBox) << "the child collider of a body, not just the body";
    EXPECT_EQ(hit.rigidbody, rb);
    // The roof's centre is at y = 3 and its top at 3.5, which is 10 - 3.5 = 6.5 m below the ray's
    // start.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vector3::down(), hit, 100.0f, ~(1 << 9),
                                 QueryTriggerInteraction::Ignore));
    // Car's own box spans x from -0.5 to 0.5, so the ray at x = 2 passes beside it.
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>()) << "layer 9 masked out";
    // Five metres from y = 10 reach only y = 5, above the roof.
    EXPECT_FALSE(Physics::Raycast({2, 10, 0}, Vector3::down(), 5.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore))
        << "too short";
    EXPECT_FALSE(Physics::Raycast({2, 10, 0}, Vector3::zero(), hit));

    ground->transform()->position({100, -0.5f, 0});  // moved by code, no step in between
    // The ray starts below Car, so the ground was the only thing it could hit. The query has to
    // take in the moved transform without waiting for a step.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::down(), 10.0f));
}

TEST_F(PhysicsTest, SceneDataBuildsBodiesAndCopiesRegisterOnTheirOwn) {
    // The scene names its components by type, so the types are registered before it is built.
    RegisterPhysicsTypes();
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Ground"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}},
          {{"name", "Ball"},
           {"position", {0, 4, 0}},
           {"components",
            {{{"type", "SphereCollider"}, {"radius", 0.25}},
             {{"type", "Rigidbody"},
              {"mass", 3.0},
              {"drag", 0.5},
              {"constraints", "FreezeRotation"}}}}},
          {{"name", "Wheel"},
           {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"spring", 20000}}}}},
          {{"name", "Zone"},
           {"components",
            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 1, 0}}}}}}}}};
    SceneLoader::BuildScene(world(), scene, "physics-scene", world().ActiveSceneHandle());
    EXPECT_EQ(log_.Count("physics-scene"), 0);

    GameObject* ball = GameObject::Find("Ball");
    ASSERT_TRUE(ball);
    auto* rb = ball->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    // FreezeRotation in the data has to include the flag of the single axis.
    EXPECT_TRUE(HasFlag(rb->constraints(), RigidbodyConstraints::FreezeRotationY));
    EXPECT_FLOAT_EQ(ball->GetComponent<SphereCollider>()->radius(), 0.25f);
    EXPECT_FLOAT_EQ(GameObject::Find("Wheel")->GetComponent<WheelCollider>()->spring(), 20000.0f);
    EXPECT_TRUE(GameObject::Find("Zone")->GetComponent<BoxCollider>()->isTrigger());

    GameObject* copy = world().Instantiate(*ball, Vector3{5, 4, 0}, Quaternion::identity());
    world().RunSeconds(3.0);
    // Ball and its copy. The ground, the wheel and the zone have no Rigidbody and add no body.
    EXPECT_EQ(physics().bodyCount(), 2);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(copy->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(copy->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, InstallingPhysicsLaterRegistersWhatIsAlreadyThere) {
    // Drops the physics world made by SetUp, so the boxes are created with none present.
    physics_.reset();
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, BodyKind::Static, false, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 2, 0}, BodyKind::Dynamic);
    crate->GetComponent<Rigidbody>()->useGravity(true);
    // With no physics installed a ray finds nothing, though the colliders exist.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));

    physics_ = InstallPhysics(world());
    // Only the crate has a body, but both boxes have colliders.
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().colliderCount(), 2);
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(Rec(ground).Count("CE"), 1);
}
