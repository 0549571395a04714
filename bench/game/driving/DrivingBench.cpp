// The player car's physics step on the warm path: the input component's per-frame read of the
// controls and its hand-over to LineCarControl.Move (speed, heading, body and camera lean,
// steering wheel, gears, revs, needles) for the shipped car prefab, in ns per step and heap
// allocations per step. The physics solver's own step is not included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameMgr.h"
#include "game/core/GameTypes.h"
#include "game/driving/InputSystem.h"
#include "game/driving/LineCarControl.h"

namespace {

struct Setup {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<GameMgr> mgr;
    LineCarControl* car = nullptr;
    InputSystem* input = nullptr;

    explicit Setup(bool arrows) {
        engine::Log::EchoToStderr(false);
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterInputTypes();
        engine::RegisterUiTypes();
        engine::RegisterAudioTypes();
        RegisterGameTypes();
        engine::WorldOptions options;
        options.assetsDir = LR_SOURCE_DIR "/assets";
        world = std::make_unique<engine::World>(options);
        audio = engine::InstallAudio(*world, {engine::AudioOutput::None});
        physics = engine::InstallPhysics(*world);
        mgr = std::make_unique<GameMgr>();
        auto* prefab = engine::Resources::Load<engine::GameObject>("CarOK0");
        car = engine::Instantiate(*prefab)->GetComponent<LineCarControl>();
        car->MaxSpeed = 120.0f;
        car->Acc = 3.0f;
        car->Brake = 5.0f;
        car->wheelControl = arrows;
        input = engine::GameObject::Create("InputSystem")->AddComponent<InputSystem>();
        world->RunFrames(3);  // starts, finds the car
        input->accelInput = !arrows;
        input->arrowInput = arrows;
        input->Accel(true);
    }
};

/// One physics step per iteration: the controls read, then Move. Steering swings left and right
/// and the car runs through its gears, so every branch of the step is taken.
void CarStep(benchmark::State& state, bool arrows) {
    Setup s(arrows);
    long long i = 0;
    long long before = lrbench::Allocations();
    for (auto _ : state) {
        if (arrows) {
            const bool left = (i / 200) % 2 == 0;
            s.input->left = left;
            s.input->right = !left;
        }
        if (i % 3000 == 0) {
            s.car->speed = 0.0f;  // back to 28 km/h and first gear
        }
        s.input->Update();
        s.input->FixedUpdate();
        benchmark::DoNotOptimize(s.car->Revs);
        ++i;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ns/step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] = static_cast<double>(lrbench::Allocations() - before) / steps;
}

void BM_CarStepTilt(benchmark::State& state) {
    CarStep(state, false);
}
BENCHMARK(BM_CarStepTilt);

void BM_CarStepArrows(benchmark::State& state) {
    CarStep(state, true);
}
BENCHMARK(BM_CarStepArrows);

}  // namespace

BENCHMARK_MAIN();
