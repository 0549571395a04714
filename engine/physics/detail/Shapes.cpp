/*
 * Builds Bullet collision shapes from shape descriptions and converts poses between the engine's
 * transforms and Bullet's. CreateShape and SameShape switch on the same kinds and read the same
 * fields, so a field added to one belongs in the other. ColliderPose and ObjectPose fill their
 * output even when they return false, so the result has to be checked before use. SolverPose and
 * FramePose undo each other through the body's centre-of-mass offset.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/TriggerOverlap.h"

namespace engine::detail {

namespace {
// Bullet shrinks boxes by their margin internally; small boxes need a smaller one.
constexpr float kMaxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& shapeDesc, bool trigger) {
    switch (shapeDesc.kind) {
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(shapeDesc.radius);
        case ShapeDesc::Kind::Capsule: {
            // Bullet's capsule height leaves out the two round caps: height 2 and radius 0.5 give
            // a straight part of 1. A height below the diameter is clamped to 0, which leaves a
            // sphere.
            const float straight = std::max(0.0f, shapeDesc.height - 2.0f * shapeDesc.radius);
            if (shapeDesc.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(shapeDesc.radius, straight);
            }
            if (shapeDesc.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(shapeDesc.radius, straight);
            }
            return std::make_unique<btCapsuleShape>(shapeDesc.radius, straight);
        }
        case ShapeDesc::Kind::Box:
        default: {
            std::unique_ptr<btBoxShape> box =
                trigger ? std::make_unique<TriggerBoxShape>(ToBt(shapeDesc.halfExtents))
                        : std::make_unique<btBoxShape>(ToBt(shapeDesc.halfExtents));
            const float smallest = std::min(
                {shapeDesc.halfExtents.x, shapeDesc.halfExtents.y, shapeDesc.halfExtents.z});
            // The cap applies from a smallest half extent of 0.2 upwards: 0.5 gives 0.04, while
            // 0.05 gives 0.01.
            box->setMargin(std::min(kMaxMargin, 0.2f * smallest));
            return box;
        }
    }
}

bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case ShapeDesc::Kind::Sphere:
            return a.radius == b.radius;
        case ShapeDesc::Kind::Capsule:
            return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
        case ShapeDesc::Kind::Box:
        default:
            return a.halfExtents == b.halfExtents;
    }
}

bool ColliderPose(const Collider& collider, btTransform& out) {
    const Transform* t = collider.transform();
    const Vector3 p = t->TransformPoint(collider.center());
    const Quaternion q = t->rotation();
    out = btTransform(ToBt(q), ToBt(p));
    return Finite(out);
}

bool ObjectPose(const Transform& t, btTransform& out) {
    out = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    return Finite(out);
}

btTransform SolverPose(const BodyRecord& b, const btTransform& objectFrame) {
    // Bullet places a body's origin at its centre of mass, so the offset is applied in the
    // object's own axes, after its rotation.
    return objectFrame * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
}

btTransform FramePose(const BodyRecord& b) {
    return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
}

}  // namespace engine::detail
