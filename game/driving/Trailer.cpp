/*
 * Sets up the trailer's bodies once, then each frame copies every wheel collider's pose to its
 * mesh and, while isActive is set, drives the wheels that touch the ground.
 */
#include "game/driving/Trailer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "game/levels/FlashLight.h"

void Trailer::Start() {
    if (!Wheel_Colliders.empty() && Wheel_Colliders[0]) {
        // The body is searched for upwards from the first wheel, so the wheels may hang under a
        // different body from the one on this object, which rigid holds.
        if (auto* body =
                Wheel_Colliders[0]->gameObject()->GetComponentInParent<engine::Rigidbody>()) {
            body->centerOfMass(centerOfMass);
        }
    }
    rigid = GetComponent<engine::Rigidbody>();
    if (rigid) {
        rigid->interpolation(engine::RigidbodyInterpolation::Interpolate);
    }
}

void Trailer::Update() {
    for (std::size_t i = 0; i < Wheel_Colliders.size(); ++i) {
        engine::WheelCollider* wheel = Wheel_Colliders[i].get();
        if (!wheel) {
            continue;
        }
        // Meshes pair with colliders by index; a collider without a mesh skips only the pose copy
        // and still gets its torque below.
        if (i < Wheel_Transforms.size() && Wheel_Transforms[i]) {
            engine::Vector3 pos;
            engine::Quaternion rot;
            wheel->GetWorldPose(pos, rot);
            Wheel_Transforms[i]->position(pos);
            Wheel_Transforms[i]->rotation(rot);
        }
        if (isActive) {
            // A wheel in the air gets 0, so it isn't spun up before it lands.
            wheel->motorTorque(wheel->isGrounded() ? kHitchedTorque : 0.0f);
        }
    }
}

void Trailer::SetActive(bool state) {
    isActive = state;
    if (auto* lights = GetComponent<FlashLight>()) {
        lights->isActive = state;
    }
    if (auto* joint = GetComponent<engine::Joint>()) {
        joint->enableCollision(state);
    }
}
