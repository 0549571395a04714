// Colliders and bodies switched off and on again (pooled traffic, recycled road) keep their
// registration and Bullet objects while off: what they report once back, what changed while
// they were off, and the contact pair table as it grows and reuses its slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PairIndex.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;

namespace {

/// A pooled traffic car: a kinematic body with a solid box and a trigger child ahead of it.
GameObject* PooledCar(const std::string& name, Vector3 pos) {
    GameObject* car = GameObject::Create(name);
    car->transform()->position(pos);
    car->AddComponent<BoxCollider>()->size({2, 1.5f, 4});
    car->AddComponent<Rigidbody>()->isKinematic(true);
    car->AddComponent<lrtest::Recorder>();
    GameObject* front = GameObject::Create(name + "Front");
    front->transform()->SetParent(car->transform(), false);
    front->transform()->localPosition({0, 0, 4});
    auto* box = front->AddComponent<BoxCollider>();
    box->size({1.5f, 1, 4});
    box->isTrigger(true);
    front->AddComponent<lrtest::Recorder>();
    return car;
}

}  // namespace

TEST_F(PhysicsTest, PooledCarSwitchedOffAndOnEntersAndExitsOncePerVisit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, BodyKind::Static, true, {6, 4, 6});
    GameObject* car = PooledCar("Car", {0, 0, 0});
    GameObject* spare = PooledCar("Spare", {20, 0, 0});
    GameObject* front = car->transform()->children()[0]->gameObject();
    Steps(2);
    ASSERT_EQ(Rec(zone).Count("TE"), 2);  // the car's body and its front trigger

    // The spare is destroyed while off: the physics world frees what it kept for it.
    spare->SetActive(false);
    Object::Destroy(spare);
    world().Frame();
    for (int visit = 1; visit <= 5; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        car->SetActive(false);
        Steps(2);
        EXPECT_EQ(physics().contactPairCount(), 0);
        car->transform()->position({0, 0, 0});  // placed again, like a spawn
        car->SetActive(true);
        Steps(3);
        EXPECT_EQ(Rec(zone).Count("TE"), 2 + 2 * visit) << "car and its trigger enter once";
        EXPECT_EQ(Rec(front).Count("TE"), 1 + visit);
        car->transform()->position({0, 0, 40});
        Steps(2);
        EXPECT_EQ(Rec(zone).Count("TX"), 2 * visit) << "and leave once";
        EXPECT_EQ(Rec(front).Count("TX"), visit);
    }
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().colliderCount(), 3);
    car->SetActive(false);  // left off: the physics world goes first and lets go of it
}

TEST_F(PhysicsTest, WhatChangedWhileOffCountsWhenBackOn) {
    struct Case {
        const char* what;
        void (*change)(GameObject&);
        int triggerEnters;
        int collisionEnters;
    };
    const Case cases[] = {
        {"nothing", [](GameObject&) {}, 1, 0},
        {"shrunk out of the overlap",
         [](GameObject& go) {
             go.GetComponent<BoxCollider>()->size({0.1f, 0.1f, 0.1f});
         },
         0, 0},
        {"no longer a trigger",
         [](GameObject& go) { go.GetComponent<BoxCollider>()->isTrigger(false); }, 0, 1},
        {"on a layer that ignores the other", [](GameObject& go) { go.layer(9); }, 0, 0},
    };
    Physics::IgnoreLayerCollision(0, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* gate = Box("Gate", {0, 0, 0}, BodyKind::Static, true, {2, 2, 2});
        GameObject* body = Box("Body", {1.2f, 0, 0}, BodyKind::Dynamic);
        Steps(1);
        ASSERT_EQ(Rec(body).Count("TE"), 1);
        gate->SetActive(false);
        Steps(1);
        c.change(*gate);
        gate->SetActive(true);
        Steps(2);
        EXPECT_EQ(Rec(body).Count("TE"), 1 + c.triggerEnters);
        EXPECT_EQ(Rec(body).Count("CE"), c.collisionEnters);
        Object::Destroy(gate);
        Object::Destroy(body);
        world().Frame();
    }
    Physics::IgnoreLayerCollision(0, 9, false);
}

TEST_F(PhysicsTest, ManyPairsAtOnceEachEnterAndExitOnce) {
    // More pairs at once than the pair table first holds, twice over, then again with half
    // the triggers replaced by new ones (their slots reused).
    constexpr int kTriggers = 150;
    GameObject* slab = Box("Slab", {0, 0, 0}, BodyKind::Kinematic, false, {40, 1, 40});
    std::vector<GameObject*> triggers;
    for (int i = 0; i < kTriggers; ++i) {
        const Vector3 at{static_cast<float>(i % 15) * 2.5f - 18.0f, 0,
                         static_cast<float>(i / 15) * 2.5f - 12.0f};
        triggers.push_back(Box("T" + std::to_string(i), at, BodyKind::Static, true));
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        slab->transform()->position({0, 0, 0});
        Steps(2);
        EXPECT_EQ(physics().contactPairCount(), kTriggers);
        slab->transform()->position({0, 50, 0});
        Steps(1);
        EXPECT_EQ(physics().contactPairCount(), 0);
        for (GameObject* t : triggers) {
            EXPECT_EQ(Rec(t).Count("TE"), 1) << t->name();
            EXPECT_EQ(Rec(t).Count("TX"), 1) << t->name();
        }
        for (int i = 0; i < kTriggers; i += 2) {
            const Vector3 at = triggers[static_cast<size_t>(i)]->transform()->position();
            Object::Destroy(triggers[static_cast<size_t>(i)]);
            triggers[static_cast<size_t>(i)] =
                Box("N" + std::to_string(i), at, BodyKind::Static, true);
        }
        for (size_t i = 1; i < triggers.size(); i += 2) {
            Rec(triggers[i]).events.clear();
        }
        world().Frame();
    }
    EXPECT_EQ(Rec(slab).Count("TE"), 2 * kTriggers);
    EXPECT_EQ(Rec(slab).Count("TX"), 2 * kTriggers);
}

TEST(PairIndex, AgreesWithAMapThroughGrowthAndRemovals) {
    // Few distinct keys and many operations: long probe runs, removals inside them, growth.
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> serial(1, 40);
    std::uniform_int_distribution<int> op(0, 2);
    detail::PairIndex index;
    std::unordered_map<std::uint64_t, std::uint32_t> reference;
    for (std::uint32_t i = 0; i < 20000; ++i) {
        const std::uint64_t key = (std::uint64_t{serial(rng)} << 32) | serial(rng);
        const bool present = reference.count(key) != 0;
        const int what = op(rng);
        if (what == 0 && !present) {
            index.Insert(key, i);
            reference.emplace(key, i);
        } else if (what == 1 && present) {
            index.Erase(key);
            reference.erase(key);
        }
        const auto now = reference.find(key);
        ASSERT_EQ(index.Find(key), now == reference.end() ? detail::PairIndex::kNone : now->second);
        ASSERT_EQ(index.size(), reference.size());
    }
    for (const auto& [key, slot] : reference) {
        ASSERT_EQ(index.Find(key), slot);
    }
    EXPECT_GE(index.capacity(), reference.size());
    index.Clear();
    EXPECT_EQ(index.Find(reference.begin()->first), detail::PairIndex::kNone);
}
