// WheelCollider: a raycast suspension with a simple tyre model. Each fixed step it casts down
// from its mount point, pushes its body up with a spring and damper, and applies drive, brake
// and grip forces at the contact, limited by a friction circle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class WheelCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float r);
    /// Travel from fully extended to fully compressed, metres.
    float suspensionDistance() const { return suspensionDistance_; }
    void suspensionDistance(float d);
    /// Spring rate (N/m) and damper rate (N·s/m) of the suspension.
    float spring() const { return spring_; }
    void spring(float k);
    float damper() const { return damper_; }
    void damper(float c);
    /// Mass of the wheel itself; sets how quickly torques spin it up.
    float mass() const { return mass_; }
    void mass(float kg);
    /// Grip coefficients along and across the tyre (multiplied by the load).
    float forwardFriction() const { return forwardFriction_; }
    void forwardFriction(float mu);
    float sidewaysFriction() const { return sidewaysFriction_; }
    void sidewaysFriction(float mu);

    /// Newton-metres; positive drives forwards.
    float motorTorque() const { return motorTorque_; }
    void motorTorque(float t);
    float brakeTorque() const { return brakeTorque_; }
    void brakeTorque(float t);
    /// Degrees about the mount's up axis; positive turns right.
    float steerAngle() const { return steerAngle_; }
    void steerAngle(float degrees);

    bool isGrounded() const { return grounded_; }
    /// The ground contact of the last step; false (and `hit` cleared) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the wheel's centre is and how it is turned (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// Revolutions per minute; positive rolling forwards.
    float rpm() const;

    ShapeDesc BuildShape(Vector3 scale) override;
    bool HasVolume() const override { return false; }

    /// One fixed step of suspension and tyre forces (called by the physics world);
    /// `wheelsOnBody` shares the body's mass out among its wheels.
    void Simulate(PhysicsWorld& world, float dt, int wheelsOnBody);

private:
    friend void RegisterPhysicsTypes();
    struct Frame;
    Frame MountFrame() const;
    float Checked(float value, float minimum, const char* what);
    void Airborne(float dt);

    float radius_ = 0.35f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float mass_ = 20.0f;
    float forwardFriction_ = 1.0f;
    float sidewaysFriction_ = 1.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Simulation state (not scene-set; copies start at rest).
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> ground_;
    float compression_ = 0.0f;
    bool hadContact_ = false;
    float omega_ = 0.0f;      ///< radians per second
    float spinAngle_ = 0.0f;  ///< degrees
};

}  // namespace engine
