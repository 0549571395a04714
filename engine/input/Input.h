// Input: the static view of the current world's input that game code reads (touches, keys,
// mouse, axes, accelerometer). Without an InputManager in the world everything reads as idle.
#pragma once

#include <string_view>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState;

class Input {
public:
    /// The current world's input state, or an idle one.
    static const InputState& state();

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    /// Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    /// In g, gravity included; a device lying face up reads (0, 0, -1).
    static Vector3 acceleration();

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    /// Hands a window event to the current world's input (nothing without one).
};

}  // namespace engine
