// Key bindings: held keys hold named buttons down, keys tilt the device, and the shipped table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyBindings.h"

namespace {

using namespace engine;

// Feeds queued key events through the bindings and reads the result back as touches and device
// acceleration. The fixture's locator answers from the `visible` map, so a test shows or hides a
// button by editing that map between frames. Keys are queued first, then Frame runs one update,
// and a binding's press appears as a touch with a reserved id. The last two tests run no frames:
// they check how tables load and how bad entries are reported.
constexpr float kDt = 1.0f / 60.0f;

struct Bound : ::testing::Test {
    InputState state;
    KeyBindings bindings;
    std::map<std::string, Vector2> visible;
    // Reads `visible` at call time through the captured fixture. A hidden button returns false and
    // leaves `at` untouched.
    ButtonLocator locate = [this](std::string_view name, Vector2& at) {
        auto it = visible.find(std::string(name));
        if (it == visible.end()) {
            return false;
        }
        at = it->second;
        return true;
    };

    // Events are applied twice: the first pass makes this frame's keys current before Update reads
    // them, and the second lets what Update queued take effect in the same frame. The tests rely
    // on that when they expect Began after one Frame.
    void Frame() {
        state.StartFrame(kDt);
        state.ApplyQueued();
        bindings.Update(state, locate, kDt);
        state.ApplyQueued();
        state.UpdateAxes(kDt);
    }
    const Touch* BindingTouch(int index) const {
        return state.FindTouch(KeyBindings::kFirstTouchId + index);
    }
};

TEST_F(Bound, HeldKeyHoldsTheVisibleCopyOfTheButton) {
    bindings.Add({{KeyCode::W, KeyCode::UpArrow}, {"btnThrottleA", "btnThrottleG"}, false});
    visible["btnThrottleG"] = {700, 80};  // only the tilt group's copy is shown

    state.QueueKey(KeyCode::W, true);
    Frame();
    ASSERT_NE(BindingTouch(0), nullptr);
    EXPECT_EQ(BindingTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(BindingTouch(0)->position, (Vector2{700, 80}));

    // A second key of the same binding neither presses again nor lets go.
    state.QueueKey(KeyCode::UpArrow, true);
    Frame();
    state.QueueKey(KeyCode::W, false);
    Frame();
    // Stationary rules out a restarted touch, which would read Began again, and a release, which
    // would read Ended.
    EXPECT_EQ(BindingTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(state.touchCount(), 1);

    state.QueueKey(KeyCode::UpArrow, false);
    Frame();
    EXPECT_EQ(BindingTouch(0)->phase, TouchPhase::Ended);
}

TEST_F(Bound, TapWithinOneFrameStillPressesAndReleases) {
    bindings.Add({{KeyCode::P}, {"btnPause", "btnResume"}, false});
    visible["btnResume"] = {400, 300};
    state.QueueKey(KeyCode::P, true);
    // The key is already up when Update runs, so the press must come from the key going down, not
    // from its held state. The release then waits for the second frame.
    state.QueueKey(KeyCode::P, false);
    Frame();
    ASSERT_NE(BindingTouch(0), nullptr);
    EXPECT_EQ(BindingTouch(0)->phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(BindingTouch(0)->phase, TouchPhase::Ended);
}

TEST_F(Bound, NoVisibleButtonPressesNothing) {
    bindings.Add({{KeyCode::H}, {"btnHorn"}, false});
    state.QueueKey(KeyCode::H, true);
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
    // Showing the button while the key is held does not press it behind the player's back.
    visible["btnHorn"] = {10, 10};
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(Bound, CyclingBindingTakesTheNextButtonEachPress) {
    bindings.Add({{KeyCode::C}, {"btnNextCamLeft", "btnNextCamRight", "btnNextCamBack"}, true});
    visible = {
        {"btnNextCamLeft", {10, 0}}, {"btnNextCamRight", {20, 0}}, {"btnNextCamBack", {30, 0}}};
    float seen[4];
    // Each press takes two frames, one to begin the touch and one to end it. The fourth press
    // wraps round to the first button.
    for (float& x : seen) {
        state.QueueKey(KeyCode::C, true);
        state.QueueKey(KeyCode::C, false);
        Frame();
        x = BindingTouch(0)->position.x;
        Frame();
    }
    EXPECT_EQ(seen[0], 10);
    EXPECT_EQ(seen[1], 20);
    EXPECT_EQ(seen[2], 30);
    EXPECT_EQ(seen[3], 10);
}

TEST_F(Bound, TiltKeysLeanTheDeviceAndLevelItAgain) {
    bindings = KeyBindings::Parse(
        nlohmann::json::parse(
            R"({"tilt": {"left": ["LeftArrow", "A"], "right": ["D"], "max": 0.15, "speed": 0.6}})"),
        "test");
    state.QueueKey(KeyCode::A, true);
    // Full tilt takes 15 frames, so the other 15 check that the lean stops at `max`.
    for (int i = 0; i < 30; ++i) {  // 0.5 s: more than the 0.25 s to full tilt
        Frame();
    }
    EXPECT_FLOAT_EQ(state.acceleration().x, -0.15f);
    EXPECT_FLOAT_EQ(state.acceleration().z, -1.0f);
    state.QueueKey(KeyCode::A, false);
    Frame();
    // One frame levels by 0.6 / 60 = 0.01.
    EXPECT_NEAR(state.acceleration().x, -0.15f + 0.01f, 1e-5f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // The remaining 0.14 takes 14 frames; the rest check that levelling stops at zero and does not
    // swing to the other side.
    EXPECT_FLOAT_EQ(state.acceleration().x, 0.0f);
}

TEST(KeyBindingsFile, ShippedTableBindsTheDrivingButtons) {
    LogCapture log;
    KeyBindings b = KeyBindings::Load(LR_SOURCE_DIR "/assets/Input/KeyBindings.json");
    EXPECT_EQ(log.Count("Key bindings"), 0);
    ASSERT_GE(b.bindings().size(), 8u);
    EXPECT_EQ(b.bindings()[0].keys[0], KeyCode::W);
    EXPECT_EQ(b.bindings()[0].buttons.size(), 3u);
    EXPECT_EQ(b.tilt().left.size(), 2u);
    EXPECT_FLOAT_EQ(b.tilt().maxTilt, 0.15f);
}

TEST(KeyBindingsFile, BadEntriesAreLoggedAndSkipped) {
    LogCapture log;
    KeyBindings b = KeyBindings::Parse(nlohmann::json::parse(R"({"bindings": [
        {"keys": ["W"], "buttons": ["btnA"]},
        {"keys": ["Wobble"], "buttons": ["btnB"]},
        {"buttons": ["btnC"]},
        "nonsense"
    ], "tilt": {"max": -1}})"),
                                       "bad.json");
    EXPECT_EQ(b.bindings().size(), 1u);
    EXPECT_TRUE(log.Contains("unknown key 'Wobble'"));
    // Entries count from 0, so 2 is the one without `keys`.
    EXPECT_TRUE(log.Contains("binding 2 needs 'keys' and 'buttons'"));
    EXPECT_TRUE(log.Contains("tilt.max"));
    // The negative `max` is refused and the tilt stays at 0.15.
    EXPECT_FLOAT_EQ(b.tilt().maxTilt, 0.15f);

    KeyBindings none = KeyBindings::Load("/nonexistent/KeyBindings.json");
    EXPECT_TRUE(none.bindings().empty());
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/KeyBindings.json"));
}

}  // namespace
