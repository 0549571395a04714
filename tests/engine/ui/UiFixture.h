// UiFixture: a world with input and UI installed on an 800 x 600 screen, and helpers that build
// canvases and widgets in code.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/WorldFixture.h"

namespace uitest {

using namespace engine;

// Gives UI tests a world with input and UI running on a fixed 800 x 600 screen, and drives it
// frame by frame. SetUp installs both systems on the base fixture's world and TearDown releases
// them before that world ends. The Make helpers build objects under a canvas in bottom-left
// coordinates, and the touch helpers queue an event and then run a frame so that the UI handles
// it. A derived fixture that overrides SetUp or TearDown has to call these versions too.
class UiFixture : public lrtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Screen::SetSize(800, 600);
        RegisterUiTypes();
        InputOptions io;
        // Tests that need a key bound add it themselves.
        io.keyBindings = false;
        input_ = InstallInput(world(), io);
        ui_ = InstallUi(world());
    }
    void TearDown() override {
        ui_.reset();  // systems go before their world
        input_.reset();
        WorldFixture::TearDown();
        // The screen size is static and would otherwise carry over into the next test.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    InputState& input() { return input_->state(); }
    UiSystem& ui() { return *ui_; }

    // No CanvasScaler is added, so one canvas unit is one pixel until a test adds its own.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder(order);
        return go;
    }
    /// A child rectangle anchored at its parent's bottom-left corner, pivot bottom-left.
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        // With anchors and pivot at the bottom left, the rectangle's position and size can be used
        // unchanged: {10, 10, 40, 30} covers x 10 to 50 and y 10 to 40 from the parent's corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot({0, 0});
        rt->sizeDelta(r.size());
        rt->anchoredPosition(r.position());
        return rt;
    }
    Image* MakeImage(GameObject* parent, const std::string& name, Rect r) {
        RectTransform* rt = MakeRect(parent, name, r);
        return rt->gameObject()->AddComponent<Image>();
    }

    // Touches, one frame each.
    void Down(int id, Vector2 p) {
        input().QueueTouchDown(id, p);
        Frames(1);
    }
    void Move(int id, Vector2 p) {
        input().QueueTouchMove(id, p);
        Frames(1);
    }
    void Up(int id) {
        input().QueueTouchUp(id);
        Frames(1);
    }
    // Takes two frames, one for the press and one for the release, which counts in tests that
    // measure time or passes.
    void Tap(int id, Vector2 p) {
        Down(id, p);
        Up(id);
    }

    // Declared before ui_, so that even without TearDown the UI is destroyed first.
    std::unique_ptr<InputManager> input_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace uitest
