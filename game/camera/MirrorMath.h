// MirrorMath: the geometry of a planar reflection: the mirror's plane, the matrix that mirrors
// the world in it, that plane in a camera's space (for the oblique near plane), and the part of
// the viewer's screen the mirror covers (so the reflection spends its texture on that part).
#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Bounds.h"

namespace mirrormath {

/// The plane (n, -n·p - offset) of a mirror at `p` facing `n` (unit length).
engine::Vector4 MirrorPlane(engine::Vector3 p, engine::Vector3 n, float offset);

/// The matrix that mirrors points in `plane` (a, b, c, d with a unit normal).
engine::Matrix4x4 CalculateReflectionMatrix(engine::Vector4 plane);

/// The plane through `pos + normal·offset` with `normal` (times `sideSign`), in the space of
/// `worldToCamera`, as a camera's oblique near plane wants it.
engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 pos,
                                 engine::Vector3 normal, float sideSign, float offset);

/// The part of the viewport a box (in local space, placed by `localToWorld`) covers through
/// `viewProj`, in normalised device coordinates (-1..1, x, y, width, height), a little margin
/// included; the whole viewport when part of the box is behind the eye.
engine::Rect CoveredRect(const engine::Matrix4x4& viewProj, const engine::Matrix4x4& localToWorld,
                         const engine::Bounds& localBox);

/// The matrix after a projection that widens `ndcRect` to the whole viewport.
engine::Matrix4x4 CropToRect(engine::Rect ndcRect);

}  // namespace mirrormath
