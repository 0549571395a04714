// Trailer: a towed trailer on its own wheel colliders. Its wheel meshes follow their colliders;
// once hitched it pushes gently on the grounded wheels so it never drags the car back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class Trailer : public engine::Behaviour {
public:
    static constexpr float kHitchedTorque = 0.5f;

    std::vector<engine::Ref<engine::WheelCollider>> Wheel_Colliders;
    /// Wheel meshes in the same order as the colliders (scene).
    std::vector<engine::Ref<engine::Transform>> Wheel_Transforms;
    engine::Ref<engine::Rigidbody> rigid;
    /// Centre of mass of the body carrying the wheels, in its local space (scene).
    engine::Vector3 centerOfMass;
    /// Hitched to a car.
    bool isActive = false;

    void Start() override;
    void Update() override;
    /// Hitched or not: the trailer's indicators and the joint's collision follow.
    void SetActive(bool state);
};
