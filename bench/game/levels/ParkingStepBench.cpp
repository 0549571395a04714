// A parking level's physics step on the warm path: the wheel-collider car circling through a
// parking place (four corner volumes, two end zones, the manager's frame work) past four
// guarded obstacles on the ground, in µs per physics step and heap allocations per step. Each
// iteration runs six headless frames, which hold exactly five physics steps of 0.02 s; the
// frames' own work is included. Two cars: the tests' bare car built in code, and the shipped
// ParkingCar prefab with everything it carries (body model, mirrors, lights, engine sound, skid
// marks on its wheels, guide arrow).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameTypes.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/TriggerFrontBack.h"
#include "tests/game/driving/LevelCarKit.cpp"  // the tests' car builder, shared

namespace {

engine::GameObject* Volume(const char* name, engine::Vector3 at, engine::Vector3 size,
                           bool trigger) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size(size);
    box->isTrigger(trigger);
    return g;
}

struct Level {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::PhysicsWorld> physics;
    ParkingCar* car = nullptr;

    explicit Level(bool shipped) {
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
        drivingtest::MakeGround();
        engine::GameObject* managerGo = engine::GameObject::Create("Manager");
        managerGo->tag("Manager");
        auto* manager = managerGo->AddComponent<ParkingManager>();
        const float cz = 4.0f;
        const engine::Vector3 corners[4] = {{-0.7f, 0.5f, cz + 1.6f},
                                            {0.7f, 0.5f, cz + 1.6f},
                                            {-0.7f, 0.5f, cz - 1.6f},
                                            {0.7f, 0.5f, cz - 1.6f}};
        for (int i = 0; i < 4; ++i) {
            auto* t =
                Volume("Corner", corners[i], {0.4f, 1, 0.4f}, true)->AddComponent<ParkingTrigger>();
            t->tNum = i + 1;
            t->tManager = manager;
        }
        for (TriggerType type : {TriggerType::Front, TriggerType::Back}) {
            const float z = cz + (type == TriggerType::Front ? 1.9f : -1.9f);
            auto* zone =
                Volume("Zone", {0, 0.5f, z}, {2, 1, 0.8f}, true)->AddComponent<TriggerFrontBack>();
            zone->manager = manager;
            zone->triggerType = type;
        }
        for (float x : {-12.0f, 12.0f}) {
            for (float z : {-12.0f, 12.0f}) {
                Volume("Cone", {x, 0.5f, z}, {0.5f, 1, 0.5f}, false)->AddComponent<CollisionItem>();
            }
        }
        if (shipped) {
            auto* prefab = engine::Resources::Load<engine::GameObject>("ParkingCar");
            car = prefab
                      ? engine::Instantiate(*prefab, {0, 0.05f, 0}, {})->GetComponent<ParkingCar>()
                      : nullptr;
        } else {
            car = drivingtest::MakeParkingCar();
        }
        world->RunFrames(60);
    }
};

// state.range(0): 0 the tests' car, 1 the shipped prefab.
void BM_ParkingLevelStep(benchmark::State& state) {
    Level level(state.range(0) != 0);
    if (!level.car) {
        state.SkipWithError("no parking car");
        return;
    }
    const long long before = lrbench::Allocations();
    long long steps = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 6; ++i) {
            level.car->Drive(0.6f, 1.0f, 0);
            level.world->RunFrames(1);
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 5.0);
        steps += 5;
    }
    state.counters["allocs/step"] =
        static_cast<double>(lrbench::Allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_ParkingLevelStep)
    ->ArgName("shipped")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);

}  // namespace
BENCHMARK_MAIN();
