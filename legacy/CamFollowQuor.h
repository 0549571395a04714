// CamFollowQuor: the chase camera of the older set-up. It follows the car tagged "Player" from
// behind at a damped height and yaw (the damping rises with speed) and widens its field of view
// with the speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

class CamFollowQuor : public engine::Behaviour {
public:
    static constexpr float kMilesPerHourPerMetrePerSecond = 2.2369363f;

    engine::Ref<engine::Camera> currentCamera;
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    /// Recomputed every frame from the car's speed.
    float rotationDamping = 3.0f;
    engine::Vector3 offset;
    engine::Ref<engine::Rigidbody> carRigidBody;
    float minFov = 60.0f;
    float maxFov = 74.0f;
    /// Not applied.
    float brakeFov = 44.0f;
    bool isBraking = false;
    /// The car's speed in miles per hour.
    float speed = 0.0f;
    float speedDamp = 30.0f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine FindCar();
};
