/*
 * Turns the stored size, radius or height into a ShapeDesc holding scaled dimensions and their
 * volume. The setters store the raw value and call SettingsChanged; checks wait until BuildShape,
 * where the scaled numbers pass through SafeSize. Scale signs are dropped, so a mirrored object
 * gets the same shape as an unmirrored one.
 */
#include "engine/physics/PrimitiveColliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxOf(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

void BoxCollider::size(Vector3 s) {
    size_ = s;
    SettingsChanged();
}

// Size (1, 2, 1) with scale (-2, 1, 1) gives half extents (1, 1, 0.5) and volume 4.
ShapeDesc BoxCollider::BuildShape(Vector3 scale) {
    const Vector3 s = Vector3::Scale(size_, Abs(scale));
    ShapeDesc shapeDesc;
    shapeDesc.kind = ShapeDesc::Kind::Box;
    shapeDesc.halfExtents = {0.5f * SafeSize(s.x, "scaled size x"),
                             0.5f * SafeSize(s.y, "scaled size y"),
                             0.5f * SafeSize(s.z, "scaled size z")};
    shapeDesc.volume =
        8.0f * shapeDesc.halfExtents.x * shapeDesc.halfExtents.y * shapeDesc.halfExtents.z;
    return shapeDesc;
}

void SphereCollider::radius(float r) {
    radius_ = r;
    SettingsChanged();
}

ShapeDesc SphereCollider::BuildShape(Vector3 scale) {
    ShapeDesc shapeDesc;
    shapeDesc.kind = ShapeDesc::Kind::Sphere;
    shapeDesc.radius = SafeSize(radius_ * MaxOf(Abs(scale)), "scaled radius");
    shapeDesc.volume =
        4.0f / 3.0f * Mathf::PI * shapeDesc.radius * shapeDesc.radius * shapeDesc.radius;
    return shapeDesc;
}

void CapsuleCollider::radius(float r) {
    radius_ = r;
    SettingsChanged();
}

void CapsuleCollider::height(float h) {
    height_ = h;
    SettingsChanged();
}

void CapsuleCollider::direction(int axis) {
    direction_ = axis;
    SettingsChanged();
}

ShapeDesc CapsuleCollider::BuildShape(Vector3 scale) {
    int axis = direction_;
    if (axis < 0 || axis > 2) {
        WarnSetting("capsule direction must be 0, 1 or 2; using 1 (Y)");
        axis = 1;
    }
    const Vector3 s = Abs(scale);
    // The radius follows the larger of the two scales across the long axis: scale (1, 3, 2) with
    // axis 1 gives 2.
    const float across =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    ShapeDesc shapeDesc;
    shapeDesc.kind = ShapeDesc::Kind::Capsule;
    shapeDesc.axis = axis;
    shapeDesc.radius = SafeSize(radius_ * across, "scaled radius");
    // Radius 0.5, height 2 and scale (4, 1, 1) give radius 2, so the height rises from 2 to 4 and
    // straight becomes 0 instead of negative.
    shapeDesc.height =
        std::max(SafeSize(height_ * s[axis], "scaled height"), 2.0f * shapeDesc.radius);
    const float straight = shapeDesc.height - 2.0f * shapeDesc.radius;
    shapeDesc.volume = Mathf::PI * shapeDesc.radius * shapeDesc.radius *
                       (straight + 4.0f / 3.0f * shapeDesc.radius);
    return shapeDesc;
}

}  // namespace engine
