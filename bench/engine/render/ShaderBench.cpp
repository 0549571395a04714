// Shader start-up costs under the machine's GL driver: linking every built-in shader program
// in a fresh world (what the first frame of a scene paid), and the driver's own compile of the
// draw-time variants the first draw of each program triggers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/engine/render/BenchScene.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderCache.h"

namespace {

using namespace lrbench;

void BM_LinkEveryBuiltinShader(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    long long binaryBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto& builtins = BuiltinAssets::Of(*world);
        state.ResumeTiming();
        binaryBytes = 0;
        for (const std::string& name : BuiltinAssets::ShaderNames()) {
            unsigned int program = builtins.shader(name)->program();
            GLint length = 0;
            glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
            binaryBytes += length;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["programs"] = static_cast<double>(BuiltinAssets::ShaderNames().size());
    state.counters["binaryFormats"] = formats;
    state.counters["binaryBytes"] = static_cast<double>(binaryBytes);
}
BENCHMARK(BM_LinkEveryBuiltinShader)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frames of the benchmark scene in this process, each timed on its own until the
// GPU is done. Arg 0: 1 prepares the scene first (Renderer::PrepareScene, as a loading screen
// does; timed as prepareMs). Arg 1: 1 keeps programs in a shader cache under the temporary
// folder (run twice: the second run is a second start). Meaningful when this benchmark runs
// alone in its process: --benchmark_filter='FirstFrames/1/1'.
void BM_FirstFrames(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    for (auto _ : state) {
        SceneOptions options;
        options.warmFrames = 0;
        if (state.range(1)) {
            options.shaderCacheDir =
                std::filesystem::temp_directory_path() / "lr-bench-shader-cache";
        }
        BenchScene scene(options);
        if (state.range(0)) {
            auto t0 = std::chrono::steady_clock::now();
            state.counters["programs"] = scene.renderer->PrepareScene();
            glFinish();
            state.counters["prepareMs"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
        }
        for (int f = 0; f < 3; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            scene.world->Frame();
            glFinish();
            state.counters["frame" + std::to_string(f) + "Ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
        }
        if (ShaderCache* cache = scene.renderer->shaderCache()) {
            state.counters["cacheHits"] = cache->counts().hits;
            state.counters["cacheStored"] = cache->counts().stored;
        }
    }
}
BENCHMARK(BM_FirstFrames)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
