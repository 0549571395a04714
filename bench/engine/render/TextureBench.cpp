// A shipped picture from its file to its first draw, in the steps a scene pays for it: the load
// (read the file, take the size from the header), then the first bind (decode, the mip chain
// made on the CPU, the upload; glFinish so the driver has taken it). Arg 0: the picture (the
// title logo 1600x400, a self-promotion picture 1024x512, a button 192x192); arg 1: no mip
// chain (0), the texture's own chain made on the CPU (1), or, for comparison, no chain of its
// own and the driver's glGenerateMipmap after the upload (2), which a software driver runs as a
// draw per level. Counters: the two steps apart (ms) and the picture's megapixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/engine/render/BenchScene.h"
#include "engine/core/FileIO.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Texture2D.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kPictures[] = {
    "UI/Common/Logo_Title@2x.png",
    "SelfAds/Image/LanternLake_Landscape.png",
    "UI/Common/Btn_Rate@2x.png",
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_PictureLoadAndFirstBind(benchmark::State& state) {
    if (!lrbench::SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::filesystem::path file =
        std::filesystem::path(LR_SOURCE_DIR) / "assets/Resources" / kPictures[state.range(0)];
    const bool mips = state.range(1) == 1;
    const bool driverMips = state.range(1) == 2;
    double loadMs = 0.0;
    double bindMs = 0.0;
    double megapixels = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::optional<std::string> bytes =
            engine::files::ReadBounded(file, engine::files::kMaxResourceBytes);
        auto texture =
            std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, mips);
        if (!bytes || !texture->LoadImageOnFirstUse(std::move(*bytes))) {
            state.SkipWithError("the picture cannot be read");
            return;
        }
        loadMs += MsSince(start);
        start = Clock::now();
        const unsigned int id = texture->GetNativeTexture();
        if (driverMips) {
            glBindTexture(GL_TEXTURE_2D, id);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glFinish();
        bindMs += MsSince(start);
        megapixels = texture->width() * texture->height() / 1e6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadMs / n;
    state.counters["first_bind_ms"] = bindMs / n;
    state.counters["megapixels"] = megapixels;
    state.SetLabel(kPictures[state.range(0)]);
}
BENCHMARK(BM_PictureLoadAndFirstBind)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
