// CameraMath: the angle rule and the drag reading the orbit cameras share.
#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"

namespace cameramath {

/// Brings an angle within a turn of zero (+360 below -360, -360 above 360), then clamps it.
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return engine::Mathf::Clamp(angle, min, max);
}

/// Degrees of pointer travel on one axis this frame as the "Mouse X" / "Mouse Y" axes read it;
/// on a touch screen (no mouse moved) the first finger's travel, on the same scale (the axes
/// give 0.1 per pixel), so that dragging a finger turns a camera as dragging the mouse does.
inline float DragAxis(bool horizontal) {
    const float mouse = engine::Input::GetAxis(horizontal ? "Mouse X" : "Mouse Y");
    if (mouse != 0.0f || engine::Input::touchCount() == 0) {
        return mouse;
    }
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Moved) {
        return 0.0f;
    }
    constexpr float kAxisPerPixel = 0.1f;
    return (horizontal ? t.deltaPosition.x : t.deltaPosition.y) * kAxisPerPixel;
}

}  // namespace cameramath
