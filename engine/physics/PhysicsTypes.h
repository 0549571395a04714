// PhysicsTypes: the value types of the physics API: force modes, body constraints, query options
// and the hit and contact records that queries and callbacks hand out.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// How AddForce and AddTorque interpret their vector.
enum class ForceMode {
    Force,          ///< newtons, applied over the next step, scaled by mass
    Acceleration,   ///< metres per second squared, applied over the next step
    Impulse,        ///< newton-seconds, applied at once, scaled by mass
    VelocityChange  ///< metres per second, applied at once
};

/// Per-axis freezes of a body's motion, in world axes; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

/// Whether a dynamic body's transform shows a pose interpolated between the last two steps.
enum class RigidbodyInterpolation { None, Interpolate };

/// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The first thing a ray met. Pointers are valid until objects change (read them at once).
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, null for static colliders
    Transform* transform = nullptr;  ///< the collider's transform
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

/// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;           ///< points from the other collider towards this one
    float separation = 0.0f;  ///< negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What a collision callback receives: the other side of the contact. Valid during the call.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, null when static
    Transform* transform = nullptr;    ///< the other collider's transform
    /// Velocity of the other body minus this one's, taken before this step's solver ran (so on
    /// enter it is the closing velocity at first contact).
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    const ContactPoint& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index < 0 ? 0 : (index > 3 ? 3 : index))];
    }
};

/// A wheel's contact with the ground, as of the last fixed step.
struct WheelHit {
    Collider* collider = nullptr;  ///< what the wheel stands on
    Vector3 point;                 ///< where the tyre touches it
    Vector3 normal;
    Vector3 forwardDir;   ///< rolling direction on the ground plane
    Vector3 sidewaysDir;  ///< the wheel's right on the ground plane
    float force = 0.0f;   ///< suspension force in newtons
    /// Longitudinal slip: (tyre surface speed - ground speed) / the larger speed (min 1 m/s);
    /// positive while spinning, negative while braking or locked.
    float forwardSlip = 0.0f;
    /// Lateral slip angle in radians, atan(sideways speed / max(rolling speed, 1 m/s)); positive
    /// when the tyre slides towards its right.
    float sidewaysSlip = 0.0f;
};

}  // namespace engine
