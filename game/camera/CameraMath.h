// CameraMath: the angle rule the orbit cameras share.
#pragma once

#include "engine/core/math/Mathf.h"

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

}  // namespace cameramath
