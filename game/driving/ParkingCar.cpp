/*
 * Drives a car through wheel colliders and keeps its visible wheels, lights and revs matched to
 * them. Start sets the centre of mass and measures the wheel offsets. Drive then turns steering
 * and pedals into torques, using the fixed time step, and records braking_ and reversing_ for the
 * lights and revs. Update separately copies the collider poses to the meshes.
 */
#include "game/driving/ParkingCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

namespace {
// Rolling slower than this the car may change direction without braking first.
constexpr float kTurnaroundSpeed = 0.3f;
// Speed band below the top speed over which the drive torque fades out.
constexpr float kTorqueFade = 1.0f;
// Share of the revs the held pedal adds on top of the speed's, and how fast the revs move (per s).
constexpr float kPullRevs = 0.25f;
constexpr float kRevRate = 2.5f;
}  // namespace

void ParkingCar::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    if (body_) {
        body_->centerOfMass(centerOfMass);
    }
    MeasureWheelOffsets();
}

// Has to run before Update first moves the meshes, as it records where they were placed relative
// to their colliders. A pair with a missing part keeps a zero offset.
void ParkingCar::MeasureWheelOffsets() {
    const engine::Transform* root = transform();
    meshOffsets_.assign(wheelTransforms.size(), engine::Vector3{});
    for (std::size_t i = 0; i < wheelColliders.size() && i < wheelTransforms.size(); ++i) {
        const engine::WheelCollider* w = wheelColliders[i].get();
        const engine::Transform* mesh = wheelTransforms[i].get();
        if (w && mesh) {
            engine::Vector3 d = root->InverseTransformPoint(mesh->position()) -
                                root->InverseTransformPoint(w->transform()->position());
            d.y = 0.0f;  // the height is the suspension's
            meshOffsets_[i] = d;
        }
    }
}

// Signed: negative while rolling backwards, and sideways sliding adds nothing.
float ParkingCar::ForwardSpeed() const {
    if (!body_) {
        return 0.0f;
    }
    return engine::Vector3::Dot(body_->velocity(), transform()->forward());
}

void ParkingCar::Drive(float steer, float motor, int brake) {
    motor = engine::Mathf::Clamp(motor, -1.0f, 1.0f);
    const float speed = ForwardSpeed();
    float motorTorque = 0.0f;
    float brakeTorque = coastBrakeTorque;
    braking_ = false;
    if (brake != 0) {
        brakeTorque = maxBrakeTorque;
        // Opposite signs mean the pedal works against the motion. At 2 m/s with motor -1 the
        // product is -2 and the car brakes; at 0.2 m/s it goes straight to reverse torque.
        braking_ = true;
    } else if (motor != 0.0f && speed * motor < 0.0f && std::fabs(speed) > kTurnaroundSpeed) {
        brakeTorque = maxBrakeTorque;  // the other way: stop first
        braking_ = true;
    } else if (motor != 0.0f) {
        const float limit = motor > 0.0f ? maxForwardSpeed : maxReverseSpeed;
        // With a limit of 10, torque is full up to 9 m/s, half at 9.5 and zero from 10 on, so the
        // top speed is approached smoothly.
        const float headroom =
            engine::Mathf::Clamp((limit - std::fabs(speed)) / kTorqueFade, 0.0f, 1.0f);
        motorTorque = motor * maxMotorTorque * headroom;
        brakeTorque = 0.0f;
    }
    // A released pedal keeps the last direction. This is set before ShowLights and FollowRevs,
    // which both read it.
    if (motor != 0.0f) {
        reversing_ = motor < 0.0f;
    }
    ApplyTorques(motorTorque, brakeTorque);
    const float dt = engine::Time::fixedDeltaTime();
    Steer(steer, dt);
    ShowLights();
    FollowRevs(speed, motorTorque != 0.0f, dt);
}

void ParkingCar::FollowRevs(float speed, bool pulling, float dt) {
    const float limit = reversing_ ? maxReverseSpeed : maxForwardSpeed;
    const float share = limit > 0.0f ? std::fabs(speed) / limit : 0.0f;
    // At half the limit while pulling, 0.5 * 0.75 + 0.25 gives 0.625; without drive torque it is
    // 0.375.
    const float target =
        engine::Mathf::Clamp(share * (1.0f - kPullRevs) + (pulling ? kPullRevs : 0.0f), 0.0f, 1.0f);
    revs_ = engine::Mathf::MoveTowards(revs_, target, kRevRate * dt);
}

// Both values are written each time, zeros included, so torque from an earlier step does not
// linger on a wheel.
void ParkingCar::ApplyTorques(float motorTorque, float brakeTorque) {
    for (const auto& ref : wheelColliders) {
        if (engine::WheelCollider* w = ref.get()) {
            w->motorTorque(motorTorque);
            w->brakeTorque(brakeTorque);
        }
    }
}

// Only the first two colliders steer, so the steered wheels must lead the list. The angle moves at
// a limited rate: a steerSpeed of 100 allows 2 degrees in 0.02 s.
void ParkingCar::Steer(float steer, float dt) {
    const float target = engine::Mathf::Clamp(steer, -1.0f, 1.0f) * maxSteerAngle;
    steerAngle_ = engine::Mathf::MoveTowards(steerAngle_, target, steerSpeed * dt);
    for (std::size_t i = 0; i < wheelColliders.size() && i < 2; ++i) {
        if (engine::WheelCollider* w = wheelColliders[i].get()) {
            w->steerAngle(steerAngle_);
        }
    }
}

// Coasting applies a light brake torque but leaves braking_ false, so the brake lights stay dark.
void ParkingCar::ShowLights() {
    for (const auto& l : brakeLights) {
        if (l) {
            l->intensity(braking_ ? 1.0f : 0.0f);
        }
    }
    for (const auto& l : reverseLights) {
        if (l) {
            l->intensity(reversing_ ? 1.0f : 0.0f);
        }
    }
}

void ParkingCar::Update() {
    for (std::size_t i = 0; i < wheelColliders.size() && i < wheelTransforms.size(); ++i) {
        engine::WheelCollider* w = wheelColliders[i].get();
        engine::Transform* mesh = wheelTransforms[i].get();
        if (w && mesh) {
            engine::Vector3 pos;
            engine::Quaternion rot;
            w->GetWorldPose(pos, rot);
            // The offsets are empty until Start has measured them. They are stored in the car's
            // space, so they are turned with the car before being added to the world position.
            if (i < meshOffsets_.size()) {
                pos += transform()->TransformDirection(meshOffsets_[i]);
            }
            mesh->position(pos);
            mesh->rotation(rot);
        }
    }
}
