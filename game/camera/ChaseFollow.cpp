/*
 * Places the camera behind the anchor each LateUpdate, easing yaw, height and field of view while
 * keeping the horizontal distance fixed. FindCar supplies the anchor and the body one frame after
 * Start, and LateUpdate does nothing until both are set.
 */
#include "game/camera/ChaseFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kMphPerMs = 2.236936f;

}  // namespace

// Only the eased result is clamped, not the wanted angle. With minFov 40, 44.7 m/s is about 100
// mph and asks for 60 degrees; from 40 with t = 0.05 the next value is 41.
float ChaseFollow::NextFov(float fov, float speedMs, float minFovValue, float maxFovValue,
                           float t) {
    const float wanted = Mathf::Abs(speedMs * kMphPerMs / 5.0f) + minFovValue;
    return Mathf::Clamp(Mathf::Lerp(fov, wanted, t), minFovValue, maxFovValue);
}

void ChaseFollow::Awake() {
    currentCamera = GetComponent<engine::Camera>();
}

void ChaseFollow::Start() {
    StartCoroutine(FindCar(), "FindCar");
}

engine::Routine ChaseFollow::FindCar() {
    co_await engine::NextFrame{};
    if (engine::GameObject* car = engine::GameObject::FindWithTag("Player")) {
        target = car->transform()->Find("Camera/CameraBack");
        carRigidBody = car->GetComponent<engine::Rigidbody>();
    }
}

// Call it once per frame: it stores the anchor's position, so a second call in the same frame
// would measure no movement.
float ChaseFollow::CarSpeed(float dt) {
    const float body = carRigidBody->velocity().magnitude();
    const Vector3 now = target->position();
    float moved = 0.0f;
    if (haveLastPosition_ && dt > 0.0f) {
        moved = Vector3::Distance(now, lastTargetPosition_) / dt;
    }
    lastTargetPosition_ = now;
    haveLastPosition_ = true;
    return std::max(body, moved);
}

void ChaseFollow::LateUpdate() {
    engine::Transform* anchor = target.get();
    if (!anchor || !carRigidBody) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (engine::Camera* cam = currentCamera.get()) {
        cam->fieldOfView(NextFov(cam->fieldOfView(), CarSpeed(dt), minFov, maxFov, speedDamp * dt));
    }
    engine::Transform* self = transform();
    const float yaw =
        Mathf::LerpAngle(self->eulerAngles().y, anchor->eulerAngles().y, rotationDamping * dt);
    const float y =
        Mathf::Lerp(self->position().y, anchor->position().y + height, heightDamping * dt);
    Vector3 p =
        anchor->position() - engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
    // Replaces the anchor's height, which p inherited, with the damped one; LookAt comes last
    // because it aims from the new position.
    p.y = y;
    self->position(p);
    self->LookAt(*anchor);
}
