// The shipped driving scene on the warm path, as `--demo` plays it: the autopilot at the wheel,
// up to ten traffic cars, spawning, the road recycling, the triggers and Bullet.
//   BM_DrivingSceneStep: one physics step (every FixedUpdate — the input hand-over and the car's
//     Move, the traffic, the spawner group — then the physics step and its trigger and contact
//     callbacks), in µs per step and heap allocations per step: those through operator new
//     (allocs/step) and, apart, the system allocations of the pool Bullet's memory comes from,
//     which the first counter does not see (bulletAllocs/step; Bullet's requests the pool
//     served from its free lists are bulletReused/step), and how many steps allocated at all
//     (allocatingSteps; a crash's first sounds and messages are among them).
//   BM_DrivingSceneFrame: a whole headless frame around it (the frame's Update work as well:
//     spawn points, the game manager, the HUD and the rest of the UI; nothing is drawn).
// A crash is continued at once (as the rewarded video would), so the run never stops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameMgr.h"
#include "game/core/GameTypes.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/LineCarControl.h"
#include "legacy/bridge/BridgeTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

long long BulletSystemAllocs() {
    return engine::BulletMemory::Stats().systemAllocs;
}

long long BulletReused() {
    return engine::BulletMemory::Stats().reused;
}

/// The last system of the frame: its BeginFrame comes after every other system's, its
/// FixedStep after the physics step, so between the two lies exactly one physics step.
struct StepClock final : engine::EngineSystem {
    Clock::time_point start;
    long long startAllocs = 0;
    long long startBullet = 0;
    long long startReused = 0;
    int steps = 0;
    double seconds = 0.0;
    long long allocs = 0;
    long long bulletAllocs = 0;
    long long bulletReused = 0;
    long long allocatingSteps = 0;
    void BeginFrame() override { Mark(); }
    void FixedStep() override {
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        const long long made = lrbench::Allocations() - startAllocs;
        allocs += made;
        allocatingSteps += made > 0 ? 1 : 0;
        bulletAllocs += BulletSystemAllocs() - startBullet;
        bulletReused += BulletReused() - startReused;
        ++steps;
        Mark();  // a second step in the frame starts here
    }
    void Mark() {
        startAllocs = lrbench::Allocations();
        startBullet = BulletSystemAllocs();
        startReused = BulletReused();
        start = Clock::now();
    }
};

struct Scene {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::InputManager> input;
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::AudioSystem> audio;
    StepClock clock;
    long long cars = 0;
    long long continued = 0;

    Scene() {
        engine::Log::EchoToStderr(false);
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterInputTypes();
        engine::RegisterUiTypes();
        engine::RegisterAudioTypes();
        RegisterBridgeTypes();
        RegisterGameTypes();
        engine::Random::InitState(2);
        engine::WorldOptions options;
        options.assetsDir = LR_SOURCE_DIR "/assets";
        world = std::make_unique<engine::World>(options);
        physics = engine::InstallPhysics(*world);
        input = engine::InstallInput(*world);
        ui = engine::InstallUi(*world);
        audio = engine::InstallAudio(*world, {engine::AudioOutput::None});
        world->AddSystem(&clock);
        std::string error;
        world->scenes().LoadNow("Highway", error);
        Autopilot::Attach();
        // Warm: every model spawned a few times, the road recycled many times over.
        for (int i = 0; i < 60 * 120; ++i) {
            Frame();
        }
        clock.steps = 0;
        clock.seconds = 0.0;
        clock.allocs = 0;
        clock.bulletAllocs = 0;
        clock.bulletReused = 0;
        clock.allocatingSteps = 0;
        cars = 0;
        continued = 0;
    }
    ~Scene() {
        world->RemoveSystem(&clock);
        world->Clear();
    }
    void Frame() {
        world->Frame();
        GameMgr* mgr = GameMgr::Instance;
        if (mgr && mgr->over) {
            if (LineCarControl* car = mgr->lineCarControl.get()) {
                car->StopCoroutine("ShowDelay");  // no result screen: the run goes on
            }
            mgr->CotinueGame();
            ++continued;
        }
        cars += static_cast<long long>(PoolManager::Instance()->carAIactive.size());
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_DrivingSceneStep(benchmark::State& state) {
    Scene& s = Shared();
    const int steps0 = s.clock.steps;
    const double seconds0 = s.clock.seconds;
    const long long allocs0 = s.clock.allocs;
    const long long bullet0 = s.clock.bulletAllocs;
    const long long reused0 = s.clock.bulletReused;
    const long long allocating0 = s.clock.allocatingSteps;
    long long frames = 0;
    const long long cars0 = s.cars;
    for (auto _ : state) {
        const int before = s.clock.steps;
        const double t = s.clock.seconds;
        while (s.clock.steps == before) {
            s.Frame();
            ++frames;
        }
        state.SetIterationTime(s.clock.seconds - t);
    }
    const double steps = s.clock.steps - steps0;
    state.counters["us/step"] = (s.clock.seconds - seconds0) / steps * 1e6;
    state.counters["allocs/step"] = static_cast<double>(s.clock.allocs - allocs0) / steps;
    state.counters["bulletAllocs/step"] =
        static_cast<double>(s.clock.bulletAllocs - bullet0) / steps;
    state.counters["bulletReused/step"] =
        static_cast<double>(s.clock.bulletReused - reused0) / steps;
    state.counters["allocatingSteps"] = static_cast<double>(s.clock.allocatingSteps - allocating0);
    state.counters["traffic"] = static_cast<double>(s.cars - cars0) / static_cast<double>(frames);
    state.counters["continued"] = static_cast<double>(s.continued);
}
BENCHMARK(BM_DrivingSceneStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30000);

void BM_DrivingSceneFrame(benchmark::State& state) {
    Scene& s = Shared();
    const long long before = lrbench::Allocations();
    for (auto _ : state) {
        s.Frame();
    }
    state.counters["allocs/frame"] = static_cast<double>(lrbench::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrivingSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(30000);

}  // namespace

// The folder's one BENCHMARK_MAIN() is in DrivingBench.cpp.
