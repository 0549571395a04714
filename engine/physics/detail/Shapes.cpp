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

std::unique_ptr<btCollisionShape> CreateShape(const ShapeSpec& spec, bool trigger) {
    switch (spec.kind) {
        case ShapeSpec::Kind::Sphere:
            return std::make_unique<btSphereShape>(spec.radius);
        case ShapeSpec::Kind::Capsule: {
            const float straight = std::max(0.0f, spec.height - 2.0f * spec.radius);
            if (spec.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(spec.radius, straight);
            }
            if (spec.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(spec.radius, straight);
            }
            return std::make_unique<btCapsuleShape>(spec.radius, straight);
        }
        case ShapeSpec::Kind::Box:
        default: {
            std::unique_ptr<btBoxShape> box =
                trigger ? std::make_unique<TriggerBoxShape>(ToBt(spec.halfExtents))
                        : std::make_unique<btBoxShape>(ToBt(spec.halfExtents));
            const float smallest =
                std::min({spec.halfExtents.x, spec.halfExtents.y, spec.halfExtents.z});
            box->setMargin(std::min(kMaxMargin, 0.2f * smallest));
            return box;
        }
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
    return objectFrame * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
}

btTransform FramePose(const BodyRecord& b) {
    return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
}

}  // namespace engine::detail
