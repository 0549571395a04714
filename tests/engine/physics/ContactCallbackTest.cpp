// Trigger and collision callbacks: which pairs report, enter/stay/exit counts, relative
// velocity, and objects that leave the world (deactivated, destroyed) during contacts.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;
using lrtest::Recorder;

namespace {

// Places boxes of each body kind so that they overlap or meet, advances physics and compares what
// each side's Recorder heard. Steps runs physics alone, while tests that need scripts or pending
// destruction to run go through the world itself. The pair table settles which combinations report
// at all; the tests after it cover counts over a whole pass, relative velocity, objects leaving
// during an overlap, ignored layers, sleeping bodies and teleports.
enum class Expect { None, Trigger, Collision };

// One row of the pair table. `expect` holds for both sides, since each object of a pair must hear
// the same kind of callback.
struct PairCase {
    bool triggerA;
    BodyKind kindA;
    bool triggerB;
    BodyKind kindB;
    Expect expect;
};

const char* KindName(BodyKind k) {
    return k == BodyKind::Static ? "static" : (k == BodyKind::Kinematic ? "kinematic" : "dynamic");
}

/// Moves its kinematic body along +x by `step` metres every fixed step.
struct Mover : Behaviour {
    float step = 0.5f;
    void FixedUpdate() override {
        // Writes the transform and sets no velocity, so physics has to pick up the new position by
        // itself.
        transform()->position(transform()->position() + Vector3{step, 0, 0});
    }
};

/// Destroys its own object on the first trigger or collision it hears of.
struct SelfDestroyer : Behaviour, ITriggerHandler, ICollisionHandler {
    // Runs while the step is still delivering callbacks, so receivers later in the same step meet
    // an object already marked as destroyed.
    void OnTriggerEnter(Collider&) override { Object::Destroy(gameObject()); }
    void OnCollisionEnter(Collision&) override { Object::Destroy(gameObject()); }
};

}  // namespace

TEST_F(PhysicsTest, PairKindsDecideWhichCallbacksFire) {
    const BodyKind S = BodyKind::Static, K = BodyKind::Kinematic, D = BodyKind::Dynamic;
    // A trigger flag on either side makes it a trigger pair, which reports when at least one side
    // has a body, kinematic or dynamic. A solid pair reports only when at least one side is
    // dynamic.
    const PairCase cases[] = {
        {false, S, false, S, Expect::None},      {false, S, false, K, Expect::None},
        {false, S, false, D, Expect::Collision}, {false, K, false, K, Expect::None},
        {false, K, false, D, Expect::Collision}, {false, D, false, D, Expect::Collision},
        {true, S, false, S, Expect::None},       {true, S, false, K, Expect::Trigger},
        {true, S, false, D, Expect::Trigger},    {true, S, true, S, Expect::None},
        {true, S, true, K, Expect::Trigger},     {true, K, false, S, Expect::Trigger},
        {true, K, false, K, Expect::Trigger},    {true, D, false, D, Expect::Trigger},
        {true, K, true, D, Expect::Trigger},
    };
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    float x = 0.0f;
    for (const PairCase& c : cases) {
        // Cases sit 20 m apart; each pair overlaps by half a metre.
        pairs.emplace_back(Box("A", {x, 0, 0}, c.kindA, c.triggerA),
                           Box("B", {x + 0.5f, 0, 0}, c.kindB, c.triggerB));
        x += 20.0f;
    }
    Steps(1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const PairCase& c = cases[i];
        SCOPED_TRACE(testing::Message()
                     << (c.triggerA ? "trigger " : "solid ") << KindName(c.kindA) << " x "
                     << (c.triggerB ? "trigger " : "solid ") << KindName(c.kindB));
        for (GameObject* go : {pairs[i].first, pairs[i].second}) {
            const Recorder& r = Rec(go);
            EXPECT_EQ(r.Count("TE"), c.expect == Expect::Trigger ? 1 : 0);
            EXPECT_EQ(r.Count("CE"), c.expect == Expect::Collision ? 1 : 0);
            // The total also rules out a stay or an exit arriving in the same step as the enter.
            EXPECT_EQ(r.events.size(), c.expect == Expect::None ? 0u : 1u);
        }
    }
}

TEST_F(PhysicsTest, ScriptedPassGivesOneEnterAStayPerStepAndOneExit) {
    GameObject* gate = Box("Gate", {0, 0, 0}, BodyKind::Static, true, {2, 2, 2});
    GameObject* car = Box("Car", {-5.25f, 0, 0}, BodyKind::Kinematic);
    car->AddComponent<Mover>();
    Rec(gate).enabled(false);  // disabled components still hear about their object
    // 0.5 m per fixed step from x = -5.25 overlaps the 2 m gate at x = -1.25 ... 1.25.
    world().RunSeconds(1.0);

    // The half sizes add up to 1 + 0.5 = 1.5 m, so six car positions overlap, -1.25 to 1.25 in
    // steps of 0.5. The first gives the enter, the other five a stay each, and the exit comes at
    // 1.75.
    const std::vector<std::string> expected = {"TE:Car", "TS:Car", "TS:Car", "TS:Car",
                                               "TS:Car", "TS:Car", "TX:Car"};
    EXPECT_EQ(Rec(gate).events, expected);
    EXPECT_EQ(Rec(car).Count("TE"), 1);
    EXPECT_EQ(Rec(car).Count("TS"), 5);
    EXPECT_EQ(Rec(car).Count("TX"), 1);
    EXPECT_EQ(physics().contactPairCount(), 0);
}

TEST_F(PhysicsTest, RearEndHitReportsClosingVelocityToBothSides) {
    GameObject* player = Box("Player", {0, 0, 0}, BodyKind::Dynamic, false, {2, 1, 4});
    GameObject* traffic = Box("Traffic", {0, 0, 6}, BodyKind::Kinematic, false, {2, 1, 4});
    player->GetComponent<Rigidbody>()->velocity({0, 0, 30});
    // The gap starts at 6 - 2 - 2 = 2 m and closes by about 0.4 m a step, so contact comes after
    // about five steps. The cap ends the loop if no contact is reported, and the assert below then
    // fails.
    for (int i = 0; i < 20 && Rec(player).Count("CE") == 0; ++i) {
        traffic->transform()->position(traffic->transform()->position() + Vector3{0, 0, 0.2f});
        Steps(1);  // traffic drives at 10 m/s, the player closes at 20 m/s
    }
    ASSERT_EQ(Rec(player).Count("CE"), 1);
    ASSERT_EQ(Rec(traffic).Count("CE"), 1);
    const Collision& seenByPlayer = Rec(player).enterCollision;
    EXPECT_EQ(seenByPlayer.gameObject, traffic);
    EXPECT_EQ(seenByPlayer.rigidbody, traffic->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByPlayer.collider, traffic->GetComponent<Collider>());
    // Relative velocity is the other body's minus the receiver's: 10 - 30 = -20 for the player and
    // 30 - 10 = 20 for the traffic. The 10 has to be worked out from the traffic's transform
    // moves, since no velocity is set on it.
    EXPECT_NEAR(seenByPlayer.relativeVelocity.z, -20.0f, 0.5f);
    EXPECT_NEAR(Rec(traffic).enterCollision.relativeVelocity.z, 20.0f, 0.5f);
    ASSERT_GT(seenByPlayer.contactCount, 0);
    EXPECT_LT(seenByPlayer.GetContact(0).normal.z, -0.9f) << "normal points at the receiver";
}

TEST_F(PhysicsTest, LeavingTheWorldDuringOverlapGivesNoExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, BodyKind::Static, true, {4, 4, 4});
    GameObject* parked = Box("Parked", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* doomed = Box("Doomed", {1, 0, 0}, BodyKind::Kinematic);
    Steps(2);
    // One enter from Parked and one from Doomed.
    ASSERT_EQ(Rec(zone).Count("TE"), 2);

    parked->SetActive(false);
    Object::Destroy(doomed);
    // Lets the pending destruction finish before physics steps again.
    world().Frame();
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("TX"), 0);
    EXPECT_EQ(Rec(parked).Count("TX"), 0);
    EXPECT_EQ(physics().contactPairCount(), 0);

    // Back at its current transform: outside the zone stays quiet, inside enters again.
    parked->transform()->position({10, 0, 0});
    parked->SetActive(true);
    Steps(1);
    EXPECT_EQ(Rec(zone).Count("TE"), 2);
    parked->transform()->position({0, 0, 0});
    Steps(1);
    // Two enters from the start plus this one. Parked itself has heard two, one for each time it
    // came into the zone.
    EXPECT_EQ(Rec(zone).Count("TE"), 3);
    EXPECT_EQ(Rec(parked).Count("TE"), 2);
}

TEST_F(PhysicsTest, ObjectDestroyedInsideACallbackHearsNothingMoreThatStep) {
    // The car registers first, so its handlers run first in each of its pairs.
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<SelfDestroyer>();
    car->AddComponent<BoxCollider>();
    car->AddComponent<Rigidbody>()->isKinematic(true);
    auto* late = car->AddComponent<Recorder>();  // after the destroyer on the same object
    GameObject* mine = Box("Mine", {0, 0, 0}, BodyKind::Static, true, {2, 2, 2});
    GameObject* other = Box("Other", {0.5f, 0, 0}, BodyKind::Kinematic);
    // Tells whether the object still exists after the frame, which the raw pointer cannot.
    Ref<GameObject> carRef(car);

    Steps(1);
    EXPECT_TRUE(late->events.empty()) << "destroyed by an earlier component of its object";
    for (const auto& e : Rec(mine).events) {
        EXPECT_NE(e, "TE:Car") << "the other side never sees a destroyed object";
    }
    EXPECT_EQ(Rec(mine).Count("TE"), 1);  // Other still enters
    // Other overlaps Car as well, but two solid kinematic boxes report nothing, so its one enter
    // comes from Mine.
    EXPECT_EQ(Rec(other).Count("TE"), 1);
    world().Frame();
    EXPECT_FALSE(carRef);
    Steps(1);
    EXPECT_EQ(Rec(mine).Count("TX"), 0);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherTouchNorReport) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, BodyKind::Static, false, {20, 1, 20});
    GameObject* ghost = Box("Ghost", {0, 0.6f, 0}, BodyKind::Dynamic);
    ghost->layer(8);
    ghost->GetComponent<Rigidbody>()->useGravity(true);
    Physics::IgnoreLayerCollision(0, 8);
    // Asked with the layers swapped: the setting belongs to the pair, in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    Steps(50);
    EXPECT_LT(ghost->transform()->position().y, -2.0f) << "falls through the ground";
    EXPECT_EQ(Rec(ground).events.size(), 0u);

    Physics::IgnoreLayerCollision(0, 8, false);
    // The box's underside starts 0.05 m above the ground's top at y = 0, and at rest its centre is
    // at 0.5.
    ghost->transform()->position({0, 0.55f, 0});
    Steps(30);
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.05f) << "rests on the ground again";
    EXPECT_EQ(Rec(ground).Count("CE"), 1);
}

TEST_F(PhysicsTest, StaticCollidersMovedByCodeMeetSleepingBodies) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, BodyKind::Static, false, {4, 1, 4});
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, BodyKind::Dynamic);
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->useGravity(true);
    GameObject* gate = Box("Gate", {10, 0, 0}, BodyKind::Static, true, {2, 2, 2});
    Steps(20);
    // Sleep is forced, and the step after it checks that resting on the ground does not wake the
    // crate. The gate must then be noticed by a body that is asleep.
    rb->Sleep();
    Steps(1);
    ASSERT_TRUE(rb->IsSleeping());

    gate->transform()->position({0, 0.5f, 0});  // a spawn trigger placed over the crate
    Steps(1);
    EXPECT_EQ(Rec(crate).Count("TE"), 1);
    gate->transform()->position({10, 0, 0});
    Steps(1);
    EXPECT_EQ(Rec(crate).Count("TX"), 1);

    ground->transform()->position({0, -0.5f, 50});  // the road piece under it leaps ahead
    // Half a second, in which the crate has to drop more than 1 m from its resting height of 0.5.
    Steps(25);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(crate->transform()->position().y, -0.5f) << "woken, it falls";
}

TEST_F(PhysicsTest, KinematicJumpIsATeleportNotAPush) {
    GameObject* pooled = Box("Pooled", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* crate = Box("Crate", {200, 0, 0.6f}, BodyKind::Dynamic);
    Steps(1);
    // Taken as motion, 200 m in one 0.02 s step would be 10,000 m/s. The boxes end up overlapping
    // by 0.4 m, so a contact is still expected, but with almost no relative velocity.
    pooled->transform()->position({200, 0, 0});  // reused from the pool, placed ahead
    Steps(1);
    EXPECT_EQ(Rec(crate).Count("CE"), 1);
    EXPECT_LT(Rec(crate).enterCollision.relativeVelocity.magnitude(), 1.0f);
    // Leaves room for the speed the crate may gain while being pushed out of the overlap.
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 10.0f);
}
