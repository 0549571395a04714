/*
 * Implements the Vector3 operations that interpolate, measure, project and limit vectors, with
 * guards for lengths too small to divide by.
 */
#include "engine/core/math/Vector3.h"

#include <algorithm>

#include "engine/core/math/Mathf.h"

namespace engine {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // The zero test matters when maxDelta is negative, as d / dist would then divide by zero.
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) {
        return 0.0f;
    }
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // A zero result, as for parallel or opposite vectors, keeps the angle positive.
    float s = Dot(axis, Cross(from, to));
    return s < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) {
        return zero();
    }
    // Dividing by the squared length means onNormal needn't be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
        return v / std::sqrt(sq) * maxLength;
    }
    return v;
}

}  // namespace engine
