// RegisterPhysicsTypes: makes the physics components and their fields known to scene files.
#pragma once

namespace engine {

/// Registers BoxCollider, SphereCollider, CapsuleCollider, WheelCollider, Rigidbody,
/// FixedJoint and HingeJoint with their scene-set fields, and the physics enums. Call once.
void RegisterPhysicsTypes();

}  // namespace engine
