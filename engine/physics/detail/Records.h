// Records: the physics world's bookkeeping for each registered collider, body and joint, the
// typed back-pointers Bullet objects carry to them, and conversions to Bullet's maths.
// Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {
class Joint;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool Finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) &&
           std::isfinite(q.z()) && std::isfinite(q.w());
}

/// What the user pointer of a btCollisionObject is, stored in its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

/// How a registered collider takes part in the simulation.
enum class ColliderRole : std::uint8_t {
    Pending,  ///< waiting for the next flush to find its body and build its shape
    Static,   ///< its own static collision object
    Part,     ///< a child shape of its body's compound
    Trigger,  ///< its own collision object that follows its body
    Wheel,    ///< no collision object; casts rays
};

struct BodyRecord;
class LayerMatrix;

struct ColliderRecord {
    Collider* collider = nullptr;
    PhysicsWorld* world = nullptr;
    const LayerMatrix* layers = nullptr;
    std::uint32_t serial = 0;  ///< new for every registration; contact pairs key on it
    ColliderRole role = ColliderRole::Pending;
    bool trigger = false;
    int layer = 0;
    BodyRecord* body = nullptr;
    /// Kept across roles and while the collider is disabled; rebuilt only when `desc` or the
    /// trigger flag it was built for changes.
    std::unique_ptr<btCollisionShape> shape;
    ShapeDesc desc;
    bool shapeTrigger = false;
    std::unique_ptr<btCollisionObject> object;        ///< Static and Trigger roles (kept too)
    btTransform offset = btTransform::getIdentity();  ///< Part: pose in the body frame
    Vector3 scale = Vector3::one();                   ///< lossy scale the shape was built for
    float volume = 0.0f;
    bool shapeDirty = false;  ///< Part: rebuild the shape at the next compound rebuild
    std::uint64_t stamp = 0;  ///< transform stamp at the last sync
    bool moved = false;       ///< Static: moved by code since the last step
    std::size_t index = 0;    ///< place in the registry's collider list (or its kept list)
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> parts;  ///< parts[i] is child i of the compound
    /// A single collider centred on the centre of mass is the body's shape itself, without the
    /// compound (much cheaper contacts); parts[0] is then that collider.
    bool direct = false;
    std::vector<ColliderRecord*> triggers;
    std::vector<ColliderRecord*> wheels;
    std::uint32_t layerBits = 0;
    Vector3 com;  ///< centre of mass in the body frame (the object's pose without scale)
    std::uint64_t stamp = 0;
    bool compoundDirty = true;
    bool customCom = false;
    btVector3 preStepVelocity{0, 0, 0};
    btTransform lastGood = btTransform::getIdentity();  ///< last finite solver pose
    // Interpolation: object poses before and after the last step.
    Vector3 prevPos, curPos;
    Quaternion prevRot, curRot;
    bool showingInterpolated = false;
    Vector3 shownPos;  ///< the interpolated pose on show
    Quaternion shownRot;
    // Pose sync scratch: transform depth (parents sync first) and whether code moved it.
    int depth = 0;
    bool codeMoved = false;
    // Pending MovePosition / MoveRotation.
    bool movePos = false, moveRot = false;
    Vector3 movePosTo;
    Quaternion moveRotTo;
    std::size_t index = 0;
};

struct JointRecord {
    Joint* joint = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool dirty = true;
    bool broken = false;
    std::size_t index = 0;
};

/// The collider behind a collision object (child `childIndex` for a body's compound).
inline ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject) {
        return static_cast<ColliderRecord*>(o->getUserPointer());
    }
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        if (b->direct) {
            return b->parts.empty() ? nullptr : b->parts.front();
        }
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->parts.size()) {
            return b->parts[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

/// The body a collision object moves with, or null for static colliders.
inline BodyRecord* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) {
        return static_cast<BodyRecord*>(o->getUserPointer());
    }
    if (o->getUserIndex() == kColliderObject) {
        return static_cast<ColliderRecord*>(o->getUserPointer())->body;
    }
    return nullptr;
}

}  // namespace engine::detail
