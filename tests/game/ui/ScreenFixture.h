// ScreenFixture: a world on a 1280 x 720 screen with input, UI and silent audio over the shipped
// assets, the game's types registered and (on request) the process-wide services; helpers that
// build controls in code, spawn the shipped screen prefabs, and press named controls with touches
// as a player would. Pages the screens open are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/math/Rect.h"
#include "engine/input/InputManager.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace screentest {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    engine::InputState& input() { return input_->state(); }
    engine::UiSystem& ui() { return *ui_; }
    void Frames(int n) { world_->RunFrames(n); }

    /// The services the bootstrap creates (cars, player, settings, game manager, resources).
    void CreateServices();

    /// A screen-covering canvas scaled for the 1280 x 720 reference layout.
    engine::GameObject* MakeCanvas(std::string_view name = "Canvas");
    /// An object with a rectangle (pivot and anchors bottom-left) under `parent`.
    engine::GameObject* MakeRect(engine::GameObject* parent, std::string_view name,
                                 engine::Rect r = {0, 0, 100, 60});
    engine::Button* MakeButton(engine::GameObject* parent, std::string_view name,
                               engine::Rect r = {0, 0, 100, 60});
    engine::Text* MakeText(engine::GameObject* parent, std::string_view name);
    engine::Image* MakeImage(engine::GameObject* parent, std::string_view name);

    /// A copy of the shipped prefab `path` (under Resources/) under `parent`.
    engine::GameObject* Spawn(std::string_view path, engine::GameObject* parent);

    /// After a frame that lays out what was just shown, touch `id` goes down on the visible
    /// control `name` (one more frame); false if it is not visible.
    bool Press(std::string_view name, int id = 1);
    /// Touch `id` is lifted (one frame).
    void Release(int id = 1);
    /// Down and up on the control.
    bool Tap(std::string_view name, int id = 1);

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::AudioSystem> audio_;
    /// Store pages and links the screens open are recorded, never shown.
    std::shared_ptr<engine::RecordingUrlOpener> opener_;
    engine::LogCapture log_;
};

}  // namespace screentest
