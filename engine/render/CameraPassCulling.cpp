/*
 * Tests world-space boxes against a camera's view and against a distance limit. RenderCamera
 * builds one Frustum per pass, gets the limit from the fog settings, and keeps a box only if it
 * passes both tests.
 */
#include "engine/render/CameraPassCulling.h"

#include <cmath>

#include "engine/render/RenderSettings.h"

namespace engine {

Frustum::Frustum(const Matrix4x4& vp) {
    const Vector4 r0 = vp.GetRow(0);
    const Vector4 r1 = vp.GetRow(1);
    const Vector4 r2 = vp.GetRow(2);
    const Vector4 r3 = vp.GetRow(3);
    // A point is inside when -w <= x <= w in clip space, likewise for y and z; each sum or
    // difference is one such inequality.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        const float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y +
                        std::fabs(p.z) * b.extents.z;
        // r is the box's reach along the plane's normal, so only a box wholly outside one plane is
        // rejected.
        if (d < -r) {
            return false;
        }
    }
    return true;
}

float FogCullDistance(const RenderSettingsData& s) {
    if (!s.fog) {
        return 0.0f;
    }
    // The shaders keep exp(-e) (or exp(-e*e)) of a surface's colour at e = density * distance;
    // below 1/512 nothing of it shows in an 8-bit picture.
    const float e = std::log(512.0f);
    switch (s.fogMode) {
        case FogMode::Linear:
            return s.fogEndDistance > 0.0f ? s.fogEndDistance : 0.0f;
        case FogMode::Exponential:
            return s.fogDensity > 0.0f ? e / s.fogDensity : 0.0f;
        case FogMode::ExponentialSquared:
            return s.fogDensity > 0.0f ? std::sqrt(e) / s.fogDensity : 0.0f;
    }
    return 0.0f;
}

bool BeyondDistance(const Bounds& b, Vector3 eye, float distance) {
    if (distance <= 0.0f) {
        return false;
    }
    const Vector3 nearest =
        Vector3::Min(Vector3::Max(eye, b.center - b.extents), b.center + b.extents);
    return (nearest - eye).sqrMagnitude() > distance * distance;
}

}  // namespace engine
