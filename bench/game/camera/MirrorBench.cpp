// The cost of the car's mirrors in the shipped driving scene, drawn offscreen at 1280x720 from
// the driver's seat (where the interior mirror and the left door mirror are in view) with the
// autopilot driving through the traffic. The mirrors are switched off and on in turn, in blocks
// of frames, as the mirror setting switches them; the difference is what the reflection passes
// cost.
//   BM_ReflectionShare/<texture size>: per frame, with glFinish so the driver's rasterising is
//   counted: processMs (every thread's CPU; llvmpipe rasterises on threads of its own),
//   threadMs (the main thread's), renderMs (wall time inside Renderer::Render, the submission),
//   for mirrors off (the main pass alone) and on; share = (on - off) / off of each; passes =
//   reflection passes per frame; draw calls, objects drawn and heap allocations per frame, off
//   and on (the game's own frame work included: traffic, HUD, autopilot).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlUtil.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/camera/MirrorReflection.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/SetManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/LineCarControl.h"
#include "legacy/bridge/BridgeTypes.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 90;
constexpr int kBlocks = 12;
constexpr int kBlock = 30;
constexpr int kSettle = 10;

double CpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

engine::Window* SharedWindow() {
    static engine::Window* w = [] {
        engine::WindowOptions o;
        o.offscreen = true;
        o.vsync = false;
        std::string error;
        return engine::Window::Create(o, error).release();
    }();
    return w;
}

struct Costs {
    double processMs = 0;
    double threadMs = 0;
    double renderMs = 0;
    double passes = 0;
    double drawCalls = 0;
    double objects = 0;
    double allocs = 0;
    int frames = 0;
};

/// One seeded run of the driving scene: warm frames, then blocks of kBlock frames with the
/// mirrors off and on in turn (the first frames after each switch are not counted: switching
/// on makes the textures and cameras again), so that whatever else the machine does weighs on
/// both alike.
void Play(int textureSize, Costs& off, Costs& on) {
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(5);
    engine::WorldOptions options;
    options.assetsDir = LR_SOURCE_DIR "/assets";
    engine::World world(options);
    auto physics = engine::InstallPhysics(world);
    auto input = engine::InstallInput(world);
    auto ui = engine::InstallUi(world);
    auto audio = engine::InstallAudio(world, {engine::AudioOutput::None});
    engine::Screen::SetSize(kWidth, kHeight);
    auto renderer = engine::InstallRenderer(world, {nullptr, kWidth, kHeight});
    std::string error;
    world.scenes().LoadNow("Highway", error);
    Autopilot::Attach();
    world.RunFrames(2);
    if (engine::GameObject* car = engine::GameObject::FindWithTag("Player")) {
        for (MirrorReflection* m : car->GetComponentsInChildren<MirrorReflection>(true)) {
            m->m_TextureSize = textureSize;
        }
    }
    auto frame = [&] {
        world.Frame();
        glFinish();
        if (GameMgr* mgr = GameMgr::Instance; mgr && mgr->over) {
            if (LineCarControl* car = mgr->lineCarControl.get()) {
                car->StopCoroutine("ShowDelay");  // no result screen: the run goes on
            }
            mgr->CotinueGame();
        }
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        frame();
    }
    for (int block = 0; block < kBlocks; ++block) {
        const bool mirrors = block % 2 == 1;
        SetManager::Instance->SetUseMirrors(mirrors);
        for (int i = 0; i < kSettle; ++i) {
            frame();
        }
        Costs& c = mirrors ? on : off;
        const std::int64_t passes0 = MirrorReflection::passesDrawn();
        const double p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const long long a0 = lrbench::Allocations();
        for (int i = 0; i < kBlock; ++i) {
            frame();
            c.renderMs += renderer->stats().cpuMs;
            c.drawCalls += renderer->stats().drawCalls;
            c.objects += renderer->stats().objects;
        }
        c.allocs += static_cast<double>(lrbench::Allocations() - a0);
        c.processMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0;
        c.threadMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0;
        c.passes += static_cast<double>(MirrorReflection::passesDrawn() - passes0);
        c.frames += kBlock;
    }
    for (Costs* c : {&off, &on}) {
        c->processMs /= c->frames;
        c->threadMs /= c->frames;
        c->renderMs /= c->frames;
        c->passes /= c->frames;
        c->drawCalls /= c->frames;
        c->objects /= c->frames;
        c->allocs /= c->frames;
    }
    world.Clear();
    renderer.reset();
    GameServices::Shutdown();
}

void BM_ReflectionShare(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Log::EchoToStderr(false);
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterBridgeTypes();
    RegisterGameTypes();
    const int size = static_cast<int>(state.range(0));
    Costs off;
    Costs on;
    for (auto _ : state) {
        Play(size, off, on);
    }
    state.counters["offProcessMs"] = off.processMs;
    state.counters["onProcessMs"] = on.processMs;
    state.counters["shareProcess"] = (on.processMs - off.processMs) / off.processMs;
    state.counters["offThreadMs"] = off.threadMs;
    state.counters["onThreadMs"] = on.threadMs;
    state.counters["shareThread"] = (on.threadMs - off.threadMs) / off.threadMs;
    state.counters["offRenderMs"] = off.renderMs;
    state.counters["onRenderMs"] = on.renderMs;
    state.counters["shareRender"] = (on.renderMs - off.renderMs) / off.renderMs;
    state.counters["passes"] = on.passes;
    state.counters["passesOff"] = off.passes;
    state.counters["offDrawCalls"] = off.drawCalls;
    state.counters["onDrawCalls"] = on.drawCalls;
    state.counters["offObjects"] = off.objects;
    state.counters["onObjects"] = on.objects;
    state.counters["offAllocs"] = off.allocs;
    state.counters["onAllocs"] = on.allocs;
}
BENCHMARK(BM_ReflectionShare)->Arg(256)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
