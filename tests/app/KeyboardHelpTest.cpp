// The windowed run's keyboard line is made from the bindings it loaded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/KeyboardHelp.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"

namespace {

engine::KeyBindings Bindings(const char* text) {
    return engine::KeyBindings::Parse(nlohmann::json::parse(text), "test");
}

TEST(KeyboardHelp, TheLineFollowsTheBindings) {
    engine::KeyBindings shipped = Bindings(R"({
      "bindings": [
        {"keys": ["W", "UpArrow"], "buttons": ["btnThrottleA"]},
        {"keys": ["S", "DownArrow"], "buttons": ["btnBarkeA", "btnBrakeG"]},
        {"keys": ["Space"], "buttons": ["btnFull"]},
        {"keys": ["R"], "buttons": ["btnToggleReversing"]},
        {"keys": ["P", "Escape"], "buttons": ["btnCloseAd", "btnPause"]},
        {"keys": ["C"], "cycle": true, "buttons": ["btnNextCamLeft", "btnNextCamBack"]},
        {"keys": ["Q"], "buttons": ["btnSteerLeft"]},
        {"keys": ["E"], "buttons": ["btnSteerRight"]}
      ],
      "tilt": {"left": ["LeftArrow", "A"], "right": ["RightArrow", "D"]}
    })");
    // The first tilt keys pair up as Left/Right, the second as A/D, and the two steer buttons add
    // Q/E. Throttle and brake pair the same way, W with S and Up with Down. Escape is bound
    // together with P, yet it is listed under back, so pause shows P alone.
    EXPECT_EQ(app::KeyboardLine(shipped),
              "Keyboard: Left/Right, A/D or Q/E steer, W/S or Up/Down throttle/brake, Space "
              "boost, R reverse, P pause, C camera, Escape back; the mouse taps");

    // Other keys, a binding no word is known for, a key for the back button: all shown.
    engine::KeyBindings remapped = Bindings(R"({
      "bindings": [
        {"keys": ["Alpha1"], "buttons": ["btnThrottleA"]},
        {"keys": ["Alpha2"], "buttons": ["btnBrakeG"]},
        {"keys": ["L"], "buttons": ["btnLights"]},
        {"keys": ["Backspace"], "buttons": ["btnBack"]}
      ],
      "tilt": {"left": ["J"], "right": ["K"]}
    })");
    // Alpha1 and Alpha2 appear as plain 1/2, and btnLights is shown by its name without the "btn".
    // Escape still goes back although no binding here mentions it. Boost, reverse, pause and
    // camera have no keys in this set, so their words drop out of the line.
    EXPECT_EQ(app::KeyboardLine(remapped),
              "Keyboard: J/K steer, 1/2 throttle/brake, L Lights, Backspace or Escape back; the "
              "mouse taps");
}

}  // namespace
