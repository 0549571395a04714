// Frame-loop overhead, steady-state allocations and routine resume cost of the engine core.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

struct Idle : Behaviour {
    int n = 0;
    // DoNotOptimize keeps the increment from being dropped, so an Update costs little more than
    // the call to it.
    void Update() override { benchmark::DoNotOptimize(++n); }
};

struct Waiter : Behaviour {
    void Start() override { StartCoroutine(Loop()); }
    // Never ends: the same routine waits again and again, so the counted frames can resume
    // routines without new ones being started.
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.5f};
        }
    }
};

void BM_FrameLoopPerComponent(benchmark::State& state) {
    Log::EchoToStderr(false);
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("idle")->AddComponent<Idle>();
    }
    // Run before the timing so that first-frame work, such as Start calls, stays out of the
    // measurement.
    world.RunFrames(2);
    for (auto _ : state) {
        world.Frame();
    }
    // Seconds per component per frame (printed with an SI prefix, e.g. 3.1n = 3.1 ns).
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(1000)->Arg(10000);

void BM_SteadyStateAllocations(benchmark::State& state) {
    Log::EchoToStderr(false);
    World world;
    for (int i = 0; i < 200; ++i) {
        GameObject::Create("waiter")->AddComponent<Waiter>();
    }
    world.RunFrames(5);
    long long allocations = 0;
    for (auto _ : state) {
        // Read afresh in each iteration, so the counter reports the last batch of 1000 frames
        // alone, not a sum over the three.
        long long before = lrbench::Allocations();
        world.RunFrames(1000);
        allocations = lrbench::Allocations() - before;
    }
    state.counters["allocations_per_1000_frames"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SteadyStateAllocations)->Iterations(3);

void BM_RoutineResume(benchmark::State& state) {
    Log::EchoToStderr(false);
    World world;
    struct Spinner : Behaviour {
        Routine Spin() {
            for (;;) {
                co_await NextFrame{};
            }
        }
    };
    const int count = 10000;
    auto* host = GameObject::Create("host")->AddComponent<Spinner>();
    // All the routines belong to one component, so a frame has 10000 resumes but a single
    // behaviour to visit.
    for (int i = 0; i < count; ++i) {
        host->StartCoroutine(host->Spin());
    }
    world.RunFrames(2);
    for (auto _ : state) {
        world.Frame();
    }
    // Frame time divided by the routine count: a frame of 1 ms gives 100 ns per resume, the
    // frame's own overhead included.
    state.counters["per_resume"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

}  // namespace

BENCHMARK_MAIN();
