// Shapes: Bullet shapes from the colliders' shape descriptions, and the poses the physics world
// reads from transforms (a collider's volume, a body's frame).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {
class Transform;
}

namespace engine::detail {

struct BodyRecord;

/// The Bullet shape for a description; box triggers get the cheaper overlap-only box.
std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& shapeDesc, bool trigger);

/// Whether two descriptions make the same Bullet shape.
bool SameShape(const ShapeDesc& a, const ShapeDesc& b);

/// World pose of a collider's volume (its transform's rotation, its centre); false when the
/// transform holds non-finite values.
bool ColliderPose(const Collider& collider, btTransform& out);

/// A body's frame: its object's world position and rotation (no scale).
bool ObjectPose(const Transform& t, btTransform& out);

/// The solver's transform of a body for an object frame, and back.
btTransform SolverPose(const BodyRecord& b, const btTransform& objectFrame);
btTransform FramePose(const BodyRecord& b);

}  // namespace engine::detail
