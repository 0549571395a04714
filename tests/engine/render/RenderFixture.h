// RenderFixture: a test world with a renderer drawing offscreen into a small frame, on one
// offscreen GL window shared by the whole test run. Skips (with the reason) where no GL
// context can be made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/support/WorldFixture.h"

namespace lrtest {

class RenderFixture : public WorldFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    void TearDown() override;

    engine::Renderer& renderer() { return *renderer_; }
    /// Renders one frame and reads it back.
    void Draw();
    /// A pixel of the last Draw(), origin bottom-left.
    engine::Color32 Pixel(int x, int y) const;
    engine::Color32 Centre() const { return Pixel(kWidth / 2, kHeight / 2); }
    /// Keeps a PNG of the last frame under build/test-shots/ for a human to look at.
    void Keep(const std::string& name);

    /// A camera at `pos` looking along +Z, clearing to black.
    engine::Camera* MakeCamera(engine::Vector3 pos = {0, 0, 0});
    /// A built-in mesh with an unlit material of colour c.
    engine::GameObject* MakeShape(const char* mesh, engine::Color c, engine::Vector3 pos,
                                  float scale = 1.0f, const char* shader = "Lanerunner/Unlit");
    engine::Material* MakeMaterial(engine::Color c, const char* shader = "Lanerunner/Unlit");

    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<engine::Color32> pixels_;
    std::vector<std::unique_ptr<engine::Material>> materials_;
};

/// Channel-wise comparison with a tolerance.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 12);
std::string Describe(engine::Color32 c);

}  // namespace lrtest
