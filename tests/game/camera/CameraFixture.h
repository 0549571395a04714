// CameraFixture: a world over the shipped assets on the simulated clock, with input (key
// bindings included), UI, physics and silent audio, and every type registered; optionally a
// renderer drawing offscreen (skipped where no GL context can be made). Helpers load a shipped
// scene, press named controls with touches, and read back the frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/math/Color.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace cameratest {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    engine::InputState& input() { return input_->state(); }
    void Frames(int n) { world_->RunFrames(n); }
    /// The services the bootstrap creates (cars, player, settings, game manager, resources).
    void CreateServices();
    /// Loads a shipped scene now and lets its first frames run.
    void Load(const std::string& scene, int frames = 3);
    /// Down and up on the visible control `name` (three frames); false if it is not visible.
    bool Tap(std::string_view name);
    /// A key pressed and released (two frames).
    void Key(engine::KeyCode key);

    /// A renderer drawing offscreen at w x h; false (the test should skip) without GL.
    bool InstallRenderer(int w, int h);
    /// Draws one frame and reads it back, bottom row first.
    void Draw();
    /// Draw(), returning the mirrors' reflection passes drawn in that frame (those drawn early,
    /// before the frame's drawing, included).
    int DrawCountingReflections();
    engine::Color32 Pixel(int x, int y) const;
    /// Keeps the last frame under build/test-shots/ for a human to look at.
    void Keep(const std::string& name);

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<engine::Color32> pixels_;
    int width_ = 0;
    engine::LogCapture log_;
};

/// Channel-wise comparison with a tolerance.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 16);
std::string Describe(engine::Color32 c);

}  // namespace cameratest
