// Rigidbody: puts its object (and the colliders on it and its children) under the physics
// simulation. Dynamic bodies are moved by the solver; kinematic ones follow their transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

namespace detail {
class JointSet;
struct BodyRecord;
struct BodySetup;
struct PoseSync;
}  // namespace detail

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; zero, negative or NaN masses are logged once and clamped.
    float mass() const { return mass_; }
    void mass(float kg);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool on);
    /// Linear drag: velocity shrinks by 1 / (1 + drag * dt) every step.
    float drag() const { return drag_; }
    void drag(float d);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float d);
    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints c);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void interpolation(RigidbodyInterpolation i);

    /// Metres per second in world space (a kinematic body reports how its transform moved).
    Vector3 velocity() const;
    void velocity(Vector3 v);
    /// Radians per second in world space.
    Vector3 angularVelocity() const;
    void angularVelocity(Vector3 w);

    /// Centre of mass in the body's local axes, relative to its position; computed from the
    /// colliders until set.
    Vector3 centerOfMass() const;
    void centerOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    /// The pose the solver holds (differs from the transform while interpolating).
    Vector3 position() const;
    void position(Vector3 p);
    Quaternion rotation() const;
    void rotation(Quaternion q);
    /// Moves to the pose at the next step (a kinematic body gets the matching velocity).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    /// The mass an impulse along `direction` at `worldPoint` meets (kg; 0 when not simulated
    /// or kinematic). Lets contact models stop a point's motion without overshooting.
    float GetEffectiveMass(Vector3 worldPoint, Vector3 direction) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// True when the centre of mass was set from code rather than computed.
    bool customCenterOfMass() const { return customCom_; }

private:
    friend class PhysicsWorld;
    friend class detail::BodyRegistry;
    friend struct detail::BodySetup;
    friend class detail::JointSet;
    friend struct detail::PoseSync;
    friend void RegisterPhysicsTypes();

    bool Valid(Vector3 v, const char* what);
    void ApplySettings();
    /// The mass to simulate with: bad values are logged once and clamped.
    float SafeMass();
    float SafeDrag(float value, const char* what);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool customCom_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 velocity_;         ///< kept while not registered
    Vector3 angularVelocity_;  ///< kept while not registered
    Vector3 com_;
    detail::Link<detail::BodyRecord> link_;
};

}  // namespace engine
