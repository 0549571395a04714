// Frame cost, steady-frame allocations and offscreen memory of the benchmark scene (BenchScene.h:
// 200 lit objects, point lamps, a mirror's reflection camera, a HUD overlay) under the machine's
// GL driver (llvmpipe on servers) at 1280x720. Offscreen by default; LR_BENCH_WINDOW=1 under a
// display (xvfb-run -a -s "-screen 0 1280x720x24") draws into a window as the game does, with
// the driver's threaded dispatch the game's window asks for (mesa_glthread=false: without it),
// so the stream buffers' queued writes are counted too.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/engine/render/BenchScene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"
#include "engine/render/QualitySettings.h"

namespace {

using namespace lrbench;

// Arg 0: objects share 4 materials (instanced batches); arg 1: every object has its own.
// Arg 2: the quality level. CPU: this thread's processor time for the whole frame; process CPU:
// every thread's (llvmpipe rasterises on threads of its own, and under the threaded dispatch
// the driver's own thread runs the GL calls); render: wall time inside
// Renderer::Render; frame: wall time until the GPU is done (glFinish), so fps = 1000 / frameMs.
void BM_LitSceneWithMirror(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    SceneOptions options;
    options.ownMaterials = state.range(0) != 0;
    BenchScene scene(options);
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
    scene.world->RunFrames(3);  // the level's shader variants
    double cpu = 0;
    double process = 0;
    double render = 0;
    double frame = 0;
    long long allocations = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuMs();
        double p0 = ProcessCpuMs();
        long long a0 = Allocations();
        scene.world->Frame();
        allocations += Allocations() - a0;
        glFinish();
        cpu += ThreadCpuMs() - c0;
        process += ProcessCpuMs() - p0;
        frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        render += scene.renderer->stats().cpuMs;
    }
    const auto& s = scene.renderer->stats();
    const double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["cameras"] = s.cameras;
    state.counters["objects"] = s.objects;
    state.counters["cpuMsPerFrame"] = cpu / n;
    state.counters["processCpuMsPerFrame"] = process / n;
    state.counters["renderMsPerFrame"] = render / n;
    state.counters["frameMs"] = frame / n;
    state.counters["fps"] = 1000.0 * n / frame;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
    QualitySettings::SetQualityLevel(3);
}
BENCHMARK(BM_LitSceneWithMirror)
    ->ArgsProduct({{0, 1}, {3}})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Heap allocations (operator new anywhere in the process, the driver's C++ included) and bytes
// over 600 steady frames, counted around the whole frame: update, both camera passes, the HUD.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    SceneOptions options;
    options.ownMaterials = state.range(0) != 0;
    BenchScene scene(options);
    scene.world->RunFrames(60);
    long long allocations = 0;
    long long bytes = 0;
    for (auto _ : state) {
        long long a0 = Allocations();
        long long b0 = AllocatedBytes();
        scene.world->RunFrames(600);
        allocations += Allocations() - a0;
        bytes += AllocatedBytes() - b0;
    }
    const double frames = 600.0 * static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["bytesPerFrame"] = static_cast<double>(bytes) / frames;
    state.counters["cameras"] = scene.renderer->stats().cameras;
}
BENCHMARK(BM_SteadyFrameAllocations)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Offscreen frames as a headless run with a screenshot draws them (no glFinish, no window
// swap): resident memory after 100 frames and after 10,000. Arg: 0 without the mirror (one
// camera drawing into the frame, as the Highway scene does today), 1 with it.
void BM_OffscreenMemoryOver10000Frames(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    SceneOptions options;
    options.mirror = state.range(0) != 0;
    BenchScene scene(options);
    for (auto _ : state) {
        scene.world->RunFrames(100);
        state.counters["rssMbAt100"] = StatusMegabytes("VmRSS");
        scene.world->RunFrames(900);
        state.counters["rssMbAt1000"] = StatusMegabytes("VmRSS");
        scene.world->RunFrames(9000);
        state.counters["rssMbAt10000"] = StatusMegabytes("VmRSS");
        state.counters["peakRssMb"] = StatusMegabytes("VmHWM");
    }
}
BENCHMARK(BM_OffscreenMemoryOver10000Frames)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
