// What a camera pass leaves out before sorting: objects outside the view frustum, and objects
// so deep in the scene's fog that they would be drawn in the fog's colour alone.
#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Bounds.h"

namespace engine {

struct RenderSettingsData;

/// The six clip planes of a view-projection matrix, for box tests.
struct Frustum {
    Vector4 planes[6];

    explicit Frustum(const Matrix4x4& viewProj);
    bool Intersects(const Bounds& b) const;
};

/// The distance beyond which the fog leaves nothing of a surface's own colour (less than half
/// of an 8-bit step): the end distance of linear fog, the matching depth of exponential fog;
/// 0 when there is no fog (nothing is culled by distance).
float FogCullDistance(const RenderSettingsData& settings);

/// Whether every point of the box lies farther than `distance` from `eye` (0: never).
bool BeyondDistance(const Bounds& b, Vector3 eye, float distance);

}  // namespace engine
