/*
 * Moves and turns a chase camera once per frame after a single search for its car. FindCar runs
 * one frame after Start and does not search again; until it has found both the follow point and
 * the body, LateUpdate leaves the camera alone.
 */
#include "legacy/CamFollowQuor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void CamFollowQuor::Start() {
    currentCamera = GetComponent<engine::Camera>();
    StartCoroutine(FindCar(), "FindCar");
}

engine::Routine CamFollowQuor::FindCar() {
    co_await engine::NextFrame{};  // the car is placed by its scene's start-up
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        co_return;
    }
    carRigidBody = player->GetComponent<engine::Rigidbody>();
    if (engine::Transform* follow = player->transform()->Find("Body/FollowPos")) {
        target = follow;
    }
}

void CamFollowQuor::LateUpdate() {
    engine::Transform* t = target.get();
    engine::Rigidbody* body = carRigidBody.get();
    if (t == nullptr || body == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float carSpeed = body->velocity().magnitude();
    speed = carSpeed * kMilesPerHourPerMetrePerSecond;
    if (engine::Camera* cam = currentCamera.get()) {
        // The goal is minFov plus a fifth of the speed: with the default fields 50 mph aims at 70
        // degrees, and from 70 mph on maxFov caps it at 74.
        const float fov = engine::Mathf::Lerp(cam->fieldOfView(), minFov + std::fabs(speed / 5.0f),
                                              speedDamp * dt);
        cam->fieldOfView(engine::Mathf::Clamp(fov, minFov, maxFov));
    }
    const float targetYaw = t->eulerAngles().y;
    const engine::Vector3 anchor =
        t->position() + engine::Quaternion::Euler(0, targetYaw, 0) * offset;
    // A standing car gives 0, which leaves the yaw alone; 4 m/s gives 0.3 and so 174.
    rotationDamping = engine::Mathf::Lerp(0.0f, 580.0f, carSpeed * 3.0f / 40.0f);
    engine::Transform* self = transform();
    const float yaw =
        engine::Mathf::LerpAngle(self->eulerAngles().y, targetYaw, rotationDamping * dt);
    // Reads the camera's old height, so it must come before the move below.
    const float y = engine::Mathf::Lerp(self->position().y, anchor.y + height, heightDamping * dt);
    engine::Vector3 place =
        anchor - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward() * distance;
    place.y = y;
    self->position(place);
    self->LookAt(anchor);
}
