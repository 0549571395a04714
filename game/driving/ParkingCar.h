// ParkingCar: the player's car of the level mode, driven by physics on four wheel colliders. The
// input system hands it the same controls as the endless-road car once per physics step
// (throttle, whose sign the reverse toggle flips, brake and steering); it is tuned for parking: a
// walking-pace top speed, a gentle pull, a quick steering lock and engine braking that stops the
// car once the pedal is released. Asking for the other direction while rolling brakes first, so a
// tap on reverse never jerks the car about. Its revs (for the engine sound) follow its speed and
// the pedal. The physics is the same whichever car body is laid over it; the wheel meshes keep
// their places in that body and only follow the colliders' spin, steering and suspension.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "game/driving/EngineRevs.h"

class ParkingCar : public engine::Behaviour, public EngineRevs {
public:
    /// Front left, front right, rear left, rear right; the first two steer (scene).
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    /// Wheel meshes in the same order (scene; optional).
    std::vector<engine::Ref<engine::Transform>> wheelTransforms;
    /// Drive torque per wheel at full throttle, N·m.
    float maxMotorTorque = 450.0f;
    /// Brake torque per wheel with the brake held, N·m.
    float maxBrakeTorque = 2500.0f;
    /// Brake torque per wheel with no pedal pressed (the car rolls to a stop), N·m.
    float coastBrakeTorque = 250.0f;
    /// Front-wheel lock, degrees, and how fast the wheels turn towards it, degrees per second.
    float maxSteerAngle = 35.0f;
    float steerSpeed = 140.0f;
    /// Top speeds forwards and backwards, m/s (walking to jogging pace).
    float maxForwardSpeed = 4.0f;
    float maxReverseSpeed = 2.5f;
    /// Centre of mass in the body's local space (scene); low keeps the car on its wheels.
    engine::Vector3 centerOfMass{0.0f, -0.3f, 0.0f};
    /// Rear lights; the trailer hands its own over when hitched (scene).
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> reverseLights;
    void Start() override;
    void Update() override;

    /// One physics step: `steer` -1 (left) .. +1 (right), `motor` -1 (reverse) .. +1, `brake` 0/1.
    void Drive(float steer, float motor, int brake);
    /// Signed speed along the car's forward axis, m/s.
    float ForwardSpeed() const;
    bool braking() const { return braking_; }
    bool reversing() const { return reversing_; }
    /// Engine revs 0..1: the share of the top speed, plus a pull while the pedal is held.
    float CurrentRevs() const override { return revs_; }
    engine::Rigidbody* body() const { return body_.get(); }

private:
    void ApplyTorques(float motorTorque, float brakeTorque);
    void Steer(float steer, float dt);
    void ShowLights();
    void FollowRevs(float speed, bool pulling, float dt);
    void MeasureWheelOffsets();

    engine::Ref<engine::Rigidbody> body_;
    float steerAngle_ = 0.0f;
    bool braking_ = false;
    bool reversing_ = false;
    float revs_ = 0.0f;
    /// Per wheel mesh: its offset from its collider in the car's horizontal plane.
    std::vector<engine::Vector3> meshOffsets_;
};
