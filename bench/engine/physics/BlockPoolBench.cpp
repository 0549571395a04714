// The block pool Bullet's memory comes from: one block taken and given back, against malloc and
// free for the same size; and what it is for, a trigger switched off and on again and stepped
// (a pooled car's return), with the pool's system allocations per round once warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

void BM_PoolBlock(benchmark::State& state) {
    detail::BlockPool pool;
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* p = pool.Allocate(size);
        benchmark::DoNotOptimize(p);
        pool.Release(p);
    }
}
BENCHMARK(BM_PoolBlock)->Arg(64)->Arg(1024);

void BM_MallocBlock(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* p = std::aligned_alloc(16, size);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_MallocBlock)->Arg(64)->Arg(1024);

void BM_TriggerSwitchedOffAndOn(benchmark::State& state) {
    Log::EchoToStderr(false);
    World world;
    std::unique_ptr<PhysicsWorld> physics = InstallPhysics(world);
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<BoxCollider>()->size({2, 1.5f, 4});
    car->AddComponent<Rigidbody>()->isKinematic(true);
    GameObject* front = GameObject::Create("Front");
    front->transform()->SetParent(car->transform(), false);
    front->transform()->localPosition({0, 0, 4});
    auto* trigger = front->AddComponent<BoxCollider>();
    trigger->isTrigger(true);
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<BoxCollider>()->size({12, 1, 200});
    road->transform()->position({0, -1, 0});
    for (int i = 0; i < 10; ++i) {  // warm
        car->SetActive(false);
        physics->Step(0.02f);
        car->SetActive(true);
        physics->Step(0.02f);
    }
    const long long before = BulletMemory::Stats().systemAllocs;
    for (auto _ : state) {
        car->SetActive(false);
        physics->Step(0.02f);
        car->SetActive(true);
        physics->Step(0.02f);
    }
    state.counters["bulletAllocs/round"] =
        static_cast<double>(BulletMemory::Stats().systemAllocs - before) /
        static_cast<double>(state.iterations());
    physics.reset();
    world.Clear();
}
BENCHMARK(BM_TriggerSwitchedOffAndOn)->Unit(benchmark::kMicrosecond);

}  // namespace

// The folder's one BENCHMARK_MAIN() is in PhysicsStepBench.cpp.
