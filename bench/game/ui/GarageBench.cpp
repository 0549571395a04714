// Opening the garage scene, from the load to its first frame drawn (offscreen, 1280x720, read
// back so the driver has finished it): once in a new world, as the game starts (every model,
// prefab and picture loaded afresh, the services made), and again in the same world, as on the
// way back from a run. The shader compile is not part of it: programs come from a warm shader
// cache, and the driver's draw-time variants of a new world's programs are built by
// Renderer::PrepareScene between the load and the frame, outside the time. Counters: the load
// and the frame apart (ms), and the untimed preparation between them (ms; pictures shown at the
// start decode on threads of their own from the load on, so they overlap it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "legacy/bridge/BridgeTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

engine::Window* SharedWindow() {
    static engine::Window* w = [] {
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 1280;
        o.height = 720;
        std::string error;
        return engine::Window::Create(o, error).release();
    }();
    return w;
}

std::filesystem::path ShaderCacheDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "lr-garage-bench-shaders";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

/// A world with the systems the game runs the garage with.
struct Game {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::InputManager> input;
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::Renderer> renderer;

    Game() {
        engine::WorldOptions wo;
        wo.simulatedClock = true;
        world = std::make_unique<engine::World>(wo);
        physics = engine::InstallPhysics(*world);
        engine::InputOptions io;
        io.keyBindings = false;
        input = engine::InstallInput(*world, io);
        ui = engine::InstallUi(*world);
        audio = engine::InstallAudio(*world, {engine::AudioOutput::None});
        renderer = engine::InstallRenderer(*world, {nullptr, 1280, 720, ShaderCacheDir()});
    }
    ~Game() {
        world->Clear();
        renderer.reset();
        audio.reset();
        ui.reset();
        input.reset();
        physics.reset();
        world.reset();
    }

    double loadMs = 0.0;
    double prepareMs = 0.0;
    double frameMs = 0.0;

    /// Milliseconds from the load to the first frame read back, the shader work left out.
    double OpenGarage() {
        auto start = Clock::now();
        std::string error;
        if (!world->scenes().LoadNow("Garage", error)) {
            engine::Log::Error("GarageBench: {}", error);
        }
        loadMs = Ms(start);
        start = Clock::now();
        renderer->PrepareScene();
        prepareMs = Ms(start);
        start = Clock::now();
        world->RunFrames(1);
        benchmark::DoNotOptimize(renderer->ReadFramePixels());
        frameMs = Ms(start);
        return loadMs + frameMs;
    }
    static double Ms(Clock::time_point since) {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    }
};

void Setup() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::Log::EchoToStderr(false);
    engine::Screen::SetSize(1280, 720);
    SharedWindow();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterBridgeTypes();
    RegisterGameTypes();
    engine::PlayerPrefs::DeleteAll();
    Game warm;  // compiles the programs into the cache
    warm.OpenGarage();
    GameServices::Shutdown();
}

/// Load, preparation and frame milliseconds, each averaged over the iterations.
void Report(benchmark::State& state, double load, double prepare, double frame) {
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["prepare_ms"] = prepare / n;
    state.counters["frame_ms"] = frame / n;
}

void BM_GarageOpenInANewWorld(benchmark::State& state) {
    Setup();
    double load = 0.0;
    double prepare = 0.0;
    double frame = 0.0;
    for (auto _ : state) {
        Game game;
        state.SetIterationTime(game.OpenGarage() / 1000.0);
        load += game.loadMs;
        prepare += game.prepareMs;
        frame += game.frameMs;
        GameServices::Shutdown();  // the next start makes them again
    }
    Report(state, load, prepare, frame);
}
BENCHMARK(BM_GarageOpenInANewWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GarageOpenAgain(benchmark::State& state) {
    Setup();
    Game game;
    game.OpenGarage();
    double load = 0.0;
    double prepare = 0.0;
    double frame = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(game.OpenGarage() / 1000.0);
        load += game.loadMs;
        prepare += game.prepareMs;
        frame += game.frameMs;
    }
    Report(state, load, prepare, frame);
    GameServices::Shutdown();
}
BENCHMARK(BM_GarageOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// main() is the folder's one, in HudBench.cpp.
