// Cost of one fixed physics step in a highway-like scene: a player body, traffic bodies with
// three small trigger volumes each, spawn and long triggers that follow the player, and static
// road pieces. Everything code moves in a real run is moved here too, every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr float kLanes[4] = {-4.5f, -1.5f, 1.5f, 4.5f};

/// Listens like the game's awareness and spawn triggers do, so dispatch is part of the cost.
struct Listener : Behaviour, ITriggerHandler, ICollisionHandler {
    int heard = 0;
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnCollisionStay(Collision&) override { ++heard; }
};

GameObject* Make(const char* name, Vector3 pos, Vector3 size, bool trigger,
                 Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->transform()->localPosition(pos);
    } else {
        go->transform()->position(pos);
    }
    auto* box = go->AddComponent<BoxCollider>();
    box->size(size);
    box->isTrigger(trigger);
    return go;
}

struct Highway {
    explicit Highway(int traffic) {
        Log::EchoToStderr(false);
        world = std::make_unique<World>();
        physics = InstallPhysics(*world);

        // Road pieces end to end, long enough for every lane to hold its cars 12 m apart.
        laneLength = std::ceil(traffic / 4.0f) * 12.0f + 200.0f;
        piece = laneLength / 20.0f;
        for (int i = 0; i < 20; ++i) {
            roads.push_back(
                Make("Road", {0, -0.5f, piece * (i + 0.5f) - 50.0f}, {14, 1, piece}, false)
                    ->transform());
        }

        player = Make("Player", {0, 0.71f, 0}, {2, 1.4f, 4.5f}, false);
        player->AddComponent<Rigidbody>()->mass(1500);
        player->AddComponent<Listener>();

        for (int i = 0; i < traffic; ++i) {
            const float z = 20.0f + (i / 4) * 12.0f + (i % 4) * 3.0f;
            GameObject* car = Make("AI", {kLanes[i % 4], 0.76f, z}, {2, 1.5f, 4.5f}, false);
            car->AddComponent<Rigidbody>()->mass(1200);
            car->AddComponent<Listener>();
            Transform* t = car->transform();
            Make("Front", {0, 0, 4.5f}, {1.5f, 1, 4}, true, t)->AddComponent<Listener>();
            Make("Back", {0, 0, -4.0f}, {1.5f, 1, 3}, true, t)->AddComponent<Listener>();
            Make("Speed", {0, 0, 0}, {4, 1, 7}, true, t)->AddComponent<Listener>();
            cars.push_back(t);
        }

        spawner = GameObject::Create("SpawnParent");
        for (int i = 0; i < 8; ++i) {
            Make("SpawnCar", {kLanes[i % 4], 1, (i / 4) * 15.0f}, {3, 2, 8}, true,
                 spawner->transform())
                ->AddComponent<Listener>();
        }
        hide = Make("TriggerHideCar", {0, 1, -30}, {40, 4, 2}, true);
        score = Make("TriggerScore", {0, 1, 0}, {40, 4, 6}, true);

        for (int i = 0; i < 25; ++i) {  // settle on the road
            Step();
        }
    }

    ~Highway() {
        physics.reset();
        world.reset();
    }

    /// What the game's fixed updates do, then the physics step. As in the game, road pieces
    /// left behind leap forward and passed traffic is placed ahead again, so the scene keeps
    /// its shape however long the benchmark runs.
    void Step() {
        z += 30.0f * kDt;
        Transform* p = player->transform();
        p->position({0, p->position().y, z});
        for (Transform* t : roads) {
            if (t->position().z + piece * 0.5f < z - 50.0f) {
                t->position(t->position() + Vector3{0, 0, piece * 20.0f});
            }
        }
        for (Transform* t : cars) {
            Vector3 c = t->position() + Vector3{0, 0, 20.0f * kDt};
            if (c.z < z - 40.0f) {
                c.z += laneLength - 100.0f;
            }
            t->position(c);
        }
        spawner->transform()->position({0, 0, z + 200.0f});
        hide->transform()->position({0, 1, z - 30.0f});
        score->transform()->position({0, 1, z});
        physics->Step(kDt);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    GameObject* player = nullptr;
    GameObject* spawner = nullptr;
    GameObject* hide = nullptr;
    GameObject* score = nullptr;
    std::vector<Transform*> cars;
    std::vector<Transform*> roads;
    float laneLength = 0.0f;
    float piece = 0.0f;
    float z = 0.0f;
};

void BM_HighwayFixedStep(benchmark::State& state) {
    Highway scene(static_cast<int>(state.range(0)));
    const long long before = lrbench::Allocations();
    const long long bulletBefore = BulletMemory::Stats().systemAllocs;
    long long steps = 0;
    for (auto _ : state) {
        scene.Step();
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(lrbench::Allocations() - before) / static_cast<double>(steps);
    state.counters["bulletAllocs/step"] =
        static_cast<double>(BulletMemory::Stats().systemAllocs - bulletBefore) /
        static_cast<double>(steps);
    state.counters["pairs"] = scene.physics->contactPairCount();
    state.counters["bodies"] = scene.physics->bodyCount();
}

BENCHMARK(BM_HighwayFixedStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
