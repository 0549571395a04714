// ChaseFollow: the chase camera. It trails the player's car from behind and above, swinging
// round after the car's heading and rising after its height with damping, and widens its field
// of view with speed (one degree per 5 mph above minFov, at most maxFov).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

class ChaseFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> carRigidBody;
    /// The camera on this object (found when it wakes).
    engine::Ref<engine::Camera> currentCamera;
    float distance = 7.0f;
    float height = 3.0f;
    float heightDamping = 1.0f;
    float rotationDamping = 1.0f;
    float minFov = 40.0f;
    float maxFov = 75.0f;
    float speedDamp = 3.0f;
    /// The anchor followed: the player car's "Camera/CameraBack".
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// The field of view one frame on: `fov` eased towards |mph / 5| + minFov by `t`, clamped.
    static float NextFov(float fov, float speedMs, float minFov, float maxFov, float t);

private:
    engine::Routine FindCar();
    /// The car's speed in m/s: its body's velocity, or the anchor's own motion when the body
    /// reports none (the player's car is moved by its controller, not by physics).
    float CarSpeed(float dt);

    engine::Vector3 lastTargetPosition_;
    bool haveLastPosition_ = false;
};
