// Object pools on the warm path: taking a traffic car from one of 10 pools of 20 objects and
// putting it back, in ns per call and heap allocations per call.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PoolManager.h"
#include "game/core/ReuseableObject.h"

namespace {

using engine::GameObject;

constexpr int kPools = 10;
constexpr int kPerPool = 20;

/// A traffic car's pool hooks, as the traffic component answers them.
struct BenchCar : ReuseableObject {
    int uses = 0;
    void BeforeGetObject() override { benchmark::DoNotOptimize(++uses); }
    void BeforeHideObject() override { benchmark::DoNotOptimize(--uses); }
};

struct Setup {
    engine::World world;
    std::array<std::string, kPools> names;
    std::unique_ptr<PoolManager> pools;

    Setup() {
        engine::Log::EchoToStderr(false);
        ReuseableObject::Register<BenchCar>("BenchCar");
        std::vector<ObjectPool> list;
        for (int i = 0; i < kPools; ++i) {
            names[static_cast<size_t>(i)] = "CarAI" + std::to_string(i);
            GameObject* t =
                world.CreateGameObject(names[static_cast<size_t>(i)], GameObject::kAssetScene);
            t->AddComponent<BenchCar>();
            ObjectPool p;
            p.Name = names[static_cast<size_t>(i)];
            p.Prefab = t;
            p.MaxCount = kPerPool;
            list.push_back(std::move(p));
        }
        pools = std::make_unique<PoolManager>(std::move(list));
        // Warm: every pool makes all its objects once, then puts them away.
        std::vector<GameObject*> taken;
        for (const std::string& name : names) {
            for (int j = 0; j < kPerPool; ++j) {
                taken.push_back(pools->GetObject(name, true));
            }
        }
        for (GameObject* go : taken) {
            pools->HideObjet(go, true);
        }
        pools->carAIactive.reserve(kPools * kPerPool);
        world.RunFrames(1);
    }
};

/// One GetObject and one HideObjet per iteration, cycling over the pools.
void BM_PoolGetHide(benchmark::State& state) {
    Setup s;
    size_t i = 0;
    long long before = lrbench::Allocations();
    for (auto _ : state) {
        GameObject* go = s.pools->GetObject(s.names[i % kPools], true);
        s.pools->HideObjet(go, true);
        benchmark::DoNotOptimize(go);
        ++i;
    }
    const double calls = 2.0 * static_cast<double>(state.iterations());
    state.counters["ns/call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/call"] = static_cast<double>(lrbench::Allocations() - before) / calls;
}
BENCHMARK(BM_PoolGetHide);

/// Steady traffic: ten cars out at a time; each iteration puts the oldest back and takes one.
void BM_PoolTraffic(benchmark::State& state) {
    Setup s;
    std::array<GameObject*, 10> live{};
    for (size_t k = 0; k < live.size(); ++k) {
        live[k] = s.pools->GetObject(s.names[k % kPools], true);
    }
    size_t i = 0;
    long long before = lrbench::Allocations();
    for (auto _ : state) {
        const size_t slot = i % live.size();
        s.pools->HideObjet(live[slot], true);
        live[slot] = s.pools->GetObject(s.names[(i * 7) % kPools], true);
        ++i;
    }
    const double calls = 2.0 * static_cast<double>(state.iterations());
    state.counters["ns/call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/call"] = static_cast<double>(lrbench::Allocations() - before) / calls;
}
BENCHMARK(BM_PoolTraffic);

}  // namespace

BENCHMARK_MAIN();
