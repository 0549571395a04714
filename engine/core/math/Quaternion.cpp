/*
 * Creates, blends and decomposes rotations, with GLM doing the matrix conversions and the
 * products. A zero axis or direction yields identity instead of NaN. The blending and angle
 * methods allow for q and -q being the same rotation. Euler and eulerAngles share one axis order,
 * so a change to either must be matched in the other.
 */
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

float Wrap360(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 after the addition below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the half-open
    // range.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // Quaternions store the half angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // The operand order matters: up (0, 1, 0) crossed with forward (0, 0, 1) gives right (1, 0,
    // 0); swapping them would mirror the frame.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: pick any perpendicular right.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors here, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m(r.glm(), u.glm(), f.glm());
    return Quaternion(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    return Quaternion(glm::rotation(a.glm(), b.glm()));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat qa = a.glm();
    glm::quat qb = b.glm();
    // A negative dot means the blend would take the long way round; negating one end keeps its
    // rotation and shortens the path.
    if (glm::dot(qa, qb) < 0.0f) {
        qb = -qb;
    }
    return Quaternion(glm::normalize(glm::slerp(qa, qb, t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                 a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
    return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Rounding can push the dot just above 1, where acos returns NaN.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Differences below about 0.16 degrees count as 0, which makes RotateTowards snap to its
    // target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and maxDegrees 30, t is 1/3. The early return above prevents a
    // division by zero.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz, so m12 = -sin(x), m02/m22 give y and m10/m11 give z.
    glm::mat3 m = glm::mat3_cast(normalized().glm());
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey;
    float ez;
    // Within about 0.26 degrees of a pitch of 90 or -90, yaw and roll turn about the same line and
    // can't be told apart.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(at(0, 2), at(2, 2));
        ez = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ey = std::atan2(-at(2, 0), at(0, 0));
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg),
            Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return Quaternion(glm() * o.glm());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    return Vector3(glm() * v.glm());
}

}  // namespace engine
