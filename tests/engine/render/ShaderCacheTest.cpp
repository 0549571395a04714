// Linked programs kept on disk between starts: a second start links nothing it linked before,
// and an entry that is damaged, cut short or made by another driver is removed and rebuilt.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GlUtil.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "tests/support/TempDir.h"

namespace lrtest {
namespace {

using engine::ShaderCache;

class ShaderCacheTest : public RenderFixture {
protected:
    // A start of the game in miniature: a world and a renderer with the cache, every built-in
    // program linked. Returns the cache's counts.
    ShaderCache::Counts Start(const std::filesystem::path& dir, bool drawRedCube = false) {
        engine::World world;
        engine::RendererOptions options{nullptr, kWidth, kHeight, dir};
        auto renderer = engine::InstallRenderer(world, options);
        for (const std::string& name : engine::BuiltinAssets::ShaderNames()) {
            EXPECT_NE(engine::BuiltinAssets::Of(world).shader(name)->program(), 0u) << name;
        }
        if (drawRedCube) {
            MakeCamera();
            MakeShape("Cube", engine::Color::red(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
            world.Frame();
            auto px = renderer->ReadFramePixels();
            red_ = px[static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2];
        }
        ShaderCache::Counts counts = renderer->shaderCache()->counts();
        renderer.reset();
        return counts;
    }
    engine::Color32 red_;
};

std::vector<std::filesystem::path> Entries(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ShaderCacheTest, ASecondStartTakesEveryProgramFromTheCacheAndDrawsTheSame) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) {
        GTEST_SKIP() << "This driver hands out no program binaries";
    }
    TempDir dir;
    const int programs = static_cast<int>(engine::BuiltinAssets::ShaderNames().size());
    ShaderCache::Counts first = Start(dir / "shader_cache", true);
    // Every built-in and the lit program the cube is drawn with (made for its lights and fog);
    // built-ins that differ only in render state share their GLSL, and so their entry.
    EXPECT_EQ(first.stored + first.hits, programs + 1);
    EXPECT_EQ(first.misses, first.stored);
    const engine::Color32 linked = red_;
    ShaderCache::Counts second = Start(dir / "shader_cache", true);
    EXPECT_EQ(second.hits, programs + 1);
    EXPECT_EQ(second.misses + second.rejected + second.stored, 0);
    EXPECT_TRUE(Near(red_, linked)) << Describe(red_) << " vs " << Describe(linked);
    EXPECT_GT(red_.r, red_.g + 40);  // the lit red cube, not the error shader's magenta
    EXPECT_LT(red_.b, 40);
}

TEST_F(ShaderCacheTest, DamagedShortAndForeignEntriesAreRemovedAndRebuilt) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) {
        GTEST_SKIP() << "This driver hands out no program binaries";
    }
    TempDir dir;
    const auto cache = dir / "shader_cache";
    Start(cache);
    auto entries = Entries(cache);
    ASSERT_GE(entries.size(), 3u);
    {  // a flipped byte in the middle of the driver's binary
        std::fstream f(entries[0], std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(64);
        char c = 0;
        f.get(c);
        f.seekp(64);
        f.put(static_cast<char>(c ^ 0x40));
    }
    std::filesystem::resize_file(entries[1], std::filesystem::file_size(entries[1]) / 2);
    {  // what another driver's entry under this name would look like: a different key inside
        std::fstream f(entries[2], std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(8);
        f.put('\x7f');
    }
    ShaderCache::Counts again = Start(cache);
    EXPECT_EQ(again.rejected, 3);
    EXPECT_EQ(again.stored, 3);
    ShaderCache::Counts third = Start(cache);
    EXPECT_EQ(third.rejected + third.misses, 0);
    EXPECT_EQ(third.hits, static_cast<int>(engine::BuiltinAssets::ShaderNames().size()));
}

struct Quad final : engine::IOverlayPass {
    void DrawOverlay(engine::Draw2D& d, int, int) override {
        d.DrawRect({0, 0, 10, 10}, engine::Color::green());
    }
};

TEST_F(ShaderCacheTest, APreparedSceneLinksNothingInItsFirstFrameAndDrawsAsItWould) {
    TempDir dir;
    engine::World world;
    engine::RendererOptions options{nullptr, kWidth, kHeight, dir / "shader_cache"};
    auto renderer = engine::InstallRenderer(world, options);
    auto* cam = MakeCamera();
    cam->clearFlags(engine::CameraClearFlags::Skybox);
    cam->gameObject()->AddComponent<engine::Bloom>();
    MakeShape("Cube", engine::Color::red(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
    MakeShape("Sphere", engine::Color::blue(), {2, 0, 5}, 1.0f, "Lanerunner/Unlit");
    engine::RenderTexture target(32, 32, 16);
    auto* side = MakeCamera({0, 0, -5});
    side->targetTexture(&target);
    Quad quad;
    renderer->AddOverlay(&quad);

    const int programs = renderer->PrepareScene();
    // The lit shader made for 0, 1 and 2 lights (the pixel light count), unlit, the skybox,
    // four effect passes and the overlay's sprite shader.
    EXPECT_EQ(programs, 10);
    const int linked = renderer->shaderCache()->counts().misses;
    EXPECT_GE(linked, 8);
    world.Frame();
    EXPECT_EQ(renderer->shaderCache()->counts().misses, linked);
    auto px = renderer->ReadFramePixels();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * kWidth + x]; };
    EXPECT_GT(at(kWidth / 2, kHeight / 2).r, 60);                  // the cube, lit and bloomed
    EXPECT_TRUE(Near(at(3, 3), engine::Color32{0, 255, 0, 255}));  // the overlay on top
    renderer->RemoveOverlay(&quad);
    renderer.reset();
}

TEST_F(ShaderCacheTest, ALoadedSceneIsPreparedBeforeItsFirstFrame) {
    TempDir dir;
    engine::World world;
    engine::RendererOptions options{nullptr, kWidth, kHeight, dir / "shader_cache"};
    options.prepareLoadedScenes = true;
    auto renderer = engine::InstallRenderer(world, options);
    world.scenes().RegisterScene("Lit", [this] {
        MakeCamera();
        MakeShape("Cube", engine::Color::red(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
    });
    std::string error;
    ASSERT_TRUE(world.scenes().LoadNow("Lit", error)) << error;
    const int linked = renderer->shaderCache()->counts().misses;
    EXPECT_GE(linked, 1);
    world.Frame();
    EXPECT_EQ(renderer->shaderCache()->counts().misses, linked);
    auto px = renderer->ReadFramePixels();
    EXPECT_GT(px[static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2].r, 60);
    renderer.reset();
}

}  // namespace
}  // namespace lrtest
