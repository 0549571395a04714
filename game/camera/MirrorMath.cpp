/*
 * Supplies the matrices and planes for rendering a mirror's reflection. CoveredRect finds the
 * screen area a box occupies, and CropToRect turns such a rectangle into a matrix that stretches
 * it over the viewport. The functions keep no state.
 */
#include "game/camera/MirrorMath.h"

#include <algorithm>

using engine::Matrix4x4;
using engine::Rect;
using engine::Vector3;
using engine::Vector4;

namespace mirrormath {
namespace {

/// Smallest share of the viewport a crop may shrink to (keeps the matrix finite).
constexpr float kMinSpan = 1e-3f;
/// Margin around the covered part, as a share of its size: texels for the sampler's filter.
constexpr float kMargin = 0.04f;

}  // namespace

Vector4 MirrorPlane(Vector3 p, Vector3 n, float offset) {
    return {n.x, n.y, n.z, -Vector3::Dot(n, p) - offset};
}

// The normal must have unit length, or the result also scales. For the plane (0, 1, 0, -2), a
// mirror at height 2, y becomes 4 - y, so a point at 5 lands at -1.
Matrix4x4 CalculateReflectionMatrix(Vector4 plane) {
    const float a = plane.x;
    const float b = plane.y;
    const float c = plane.z;
    const float d = plane.w;
    Matrix4x4 r;
    r.SetRow(0, {1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d});
    r.SetRow(1, {-2 * b * a, 1 - 2 * b * b, -2 * b * c, -2 * b * d});
    r.SetRow(2, {-2 * c * a, -2 * c * b, 1 - 2 * c * c, -2 * c * d});
    r.SetRow(3, {0, 0, 0, 1});
    return r;
}

Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 pos, Vector3 normal,
                         float sideSign, float offset) {
    const Vector3 point = worldToCamera.MultiplyPoint(pos + normal * offset);
    const Vector3 n = worldToCamera.MultiplyVector(normal).normalized() * sideSign;
    return {n.x, n.y, n.z, -Vector3::Dot(point, n)};
}

Rect CoveredRect(const Matrix4x4& viewProj, const Matrix4x4& localToWorld,
                 const engine::Bounds& localBox) {
    const Rect whole(-1, -1, 2, 2);
    const Matrix4x4 m = viewProj * localToWorld;
    float x0 = 1e30f;
    float y0 = 1e30f;
    float x1 = -1e30f;
    float y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = localBox.extents;
        // The three low bits of i pick the signs, so i = 5 gives +x, -y, +z.
        const Vector3 corner =
            localBox.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
        const Vector4 clip = m * Vector4(corner, 1.0f);
        // At or behind the eye the divide by w gives no usable screen position.
        if (clip.w <= 1e-4f) {
            return whole;
        }
        x0 = std::min(x0, clip.x / clip.w);
        x1 = std::max(x1, clip.x / clip.w);
        y0 = std::min(y0, clip.y / clip.w);
        y1 = std::max(y1, clip.y / clip.w);
    }
    const float mx = (x1 - x0) * kMargin;
    const float my = (y1 - y0) * kMargin;
    // The lower edge stops kMinSpan short of 1, leaving room for the upper edge. A box wholly off
    // to the right thus yields a thin strip from 0.999 to 1, not an empty rectangle that
    // CropToRect would divide by.
    x0 = std::clamp(x0 - mx, -1.0f, 1.0f - kMinSpan);
    y0 = std::clamp(y0 - my, -1.0f, 1.0f - kMinSpan);
    x1 = std::clamp(x1 + mx, x0 + kMinSpan, 1.0f);
    y1 = std::clamp(y1 + my, y0 + kMinSpan, 1.0f);
    return Rect::MinMax(x0, y0, x1, y1);
}

Matrix4x4 CropToRect(Rect r) {
    Matrix4x4 s;
    // The offset sits in the w column, so it still holds after the perspective divide. For x = 0
    // and width = 1 the row is scale 2, offset -1, taking 0 to -1 and 1 to 1.
    s.SetRow(0, {2.0f / r.width, 0, 0, -(2.0f * r.x + r.width) / r.width});
    s.SetRow(1, {0, 2.0f / r.height, 0, -(2.0f * r.y + r.height) / r.height});
    s.SetRow(2, {0, 0, 1, 0});
    s.SetRow(3, {0, 0, 0, 1});
    return s;
}

}  // namespace mirrormath
