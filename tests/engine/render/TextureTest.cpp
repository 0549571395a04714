// Textures on the GPU: images decoded at their first draw (a damaged one drawn magenta, logged
// once) and the mip chain made on the CPU.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureMips.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

std::string SolidPng(int side, Color c) {
    return Texture2D::Solid(side, c, "solid")->EncodeToPNG();
}

TEST(TextureMipsTest, EachLevelIsTheRoundedMeanOfTheBlocksAbove) {
    struct Case {
        const char* what;
        int width, height, bpp;
        std::vector<std::uint8_t> src;
        std::vector<std::uint8_t> want;
    };
    const std::vector<Case> cases = {
        {"2x2 rgba, means rounded half up",
         2,
         2,
         4,
         {0, 10, 255, 1, 1, 10, 255, 1, 0, 11, 255, 2, 1, 10, 255, 1},
         {1, 10, 255, 1}},
        {"3x3 grey: the odd last row and column are left out",
         3,
         3,
         1,
         {10, 20, 99, 30, 40, 99, 99, 99, 99},
         {25}},
        {"1x4 grey: a side of one stays one", 1, 4, 1, {0, 100, 200, 255}, {50, 228}},
        {"1x1 stays", 1, 1, 1, {7}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> out;
        engine::mips::Halve(c.src.data(), c.width, c.height, c.bpp, out);
        EXPECT_EQ(out, c.want);
    }
}

class TextureTest : public RenderFixture {
protected:
    /// A quad in front of the camera showing `t`; `scale` 2 fills the frame's middle.
    void ShowOnQuad(engine::Texture* t, float scale) {
        MakeCamera();
        auto* quad = MakeShape("Quad", Color::white(), {0, 0, 3}, scale);
        quad->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(t);
    }
};

TEST_F(TextureTest, AnImageIsDecodedAtItsFirstDrawAndADamagedOneDrawsMagentaLoggedOnce) {
    const std::string green = SolidPng(8, Color::green());
    struct Case {
        const char* what;
        std::string bytes;
        Color32 shown;
        int logs;
    };
    const std::vector<Case> cases = {
        {"whole", green, {0, 255, 0, 255}, 0},
        {"cut short after the header", green.substr(0, 45), {255, 0, 255, 255}, 1},
    };
    std::vector<std::unique_ptr<Texture2D>> shown;  // outlive the quads' materials
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        Texture2D& t = *shown.emplace_back(
            std::make_unique<Texture2D>(2, 2, engine::TextureFormat::RGBA32, true));
        t.name("quad-picture");
        ASSERT_TRUE(t.LoadImageOnFirstUse(c.bytes));
        EXPECT_EQ(t.width(), 8);
        EXPECT_TRUE(t.decodePending());
        ShowOnQuad(&t, 2.0f);
        Draw();
        Draw();
        EXPECT_FALSE(t.decodePending());
        EXPECT_TRUE(Near(Centre(), c.shown)) << Describe(Centre());
        EXPECT_EQ(log_.Count("quad-picture"), c.logs);
        world().Clear();
    }
}

TEST_F(TextureTest, AMipmappedTextureDrawnSmallShowsTheMeanOfItsTexels) {
    // A checker of single red and blue texels: far smaller than its 64 texels on screen, only
    // a complete chain of means samples as purple (a missing level samples black, no chain
    // samples one texel's red or blue).
    auto checker = std::make_unique<Texture2D>(64, 64, engine::TextureFormat::RGBA32, true);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            checker->SetPixel(x, y, (x + y) % 2 == 0 ? Color::red() : Color::blue());
        }
    }
    checker->filterMode(engine::FilterMode::Trilinear);
    ShowOnQuad(checker.get(), 0.1f);
    Draw();
    Keep("mip-checker");
    EXPECT_TRUE(Near(Centre(), {128, 0, 128, 255}, 20)) << Describe(Centre());
}

}  // namespace
}  // namespace lrtest
