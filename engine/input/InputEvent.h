// InputEvent: one raw happening from a device or a recorded script, queued until the next frame
// applies it to the input state.
#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType : unsigned char {
    TouchDown,
    TouchMove,
    TouchUp,  ///< position used when `hasPosition`
    TouchCancel,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    Scroll,        ///< `position` holds the wheel's (x, y) steps
    Acceleration,  ///< `value` is the device's acceleration in g
};

struct InputEvent {
    InputEventType type = InputEventType::TouchDown;
    int id = 0;  ///< touch id, or mouse button 0 (left), 1 (right), 2 (middle)
    KeyCode key = KeyCode::None;
    bool hasPosition = true;
    Vector2 position;
    Vector3 value;
};

}  // namespace engine
