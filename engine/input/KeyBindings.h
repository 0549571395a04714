// KeyBindings: the desktop's keyboard stand-ins for a phone — keys that hold named on-screen
// buttons down while they are held, and keys that tilt the device sideways. Read from a JSON
// data file (assets/Input/KeyBindings.json).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ButtonLocator.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

struct KeyBinding {
    std::vector<KeyCode> keys;         ///< any of them holds the button
    std::vector<std::string> buttons;  ///< copies of one button; the first visible one is used
    /// Each press takes the next visible button of the list instead (e.g. camera buttons).
    bool cycle = false;
};

struct TiltKeys {
    std::vector<KeyCode> left;
    std::vector<KeyCode> right;
    float maxTilt = 0.15f;  ///< sideways acceleration in g while a tilt key is held
    float speed = 0.6f;     ///< g per second towards the held tilt and back to level
};

class KeyBindings {
public:
    /// Touch ids of binding presses start here, clear of device and script touches.
    static constexpr int kFirstTouchId = 1000;

    KeyBindings() = default;
    /// Reads a bindings document; bad entries are logged (naming `label`) and skipped.
    static KeyBindings Parse(const nlohmann::json& doc, std::string_view label);
    /// Reads a bindings file; a missing or malformed file is logged and gives no bindings.
    static KeyBindings Load(const std::string& path);

    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    const TiltKeys& tilt() const { return tilt_; }
    void Add(KeyBinding binding);

    /// Presses a binding's button when one of its keys goes down, releases it when the last
    /// key is let go, and moves the tilt towards the held tilt keys. Call once per frame after
    /// the frame's key events were applied.
    void Update(InputState& state, const ButtonLocator& locate, float deltaTime);
    /// Releases every held binding (scene changes, focus loss).
    void ReleaseAll(InputState& state);
    bool IsPressed(size_t binding) const;

private:
    std::vector<KeyBinding> bindings_;
    std::vector<bool> pressed_;
    std::vector<size_t> nextButton_;  ///< where a cycling binding's next press starts looking
    TiltKeys tilt_;
    float tiltNow_ = 0.0f;
};

}  // namespace engine
