/*
 * Orbits a target from a yaw x, a pitch y and a distance. Start launches Begin as a coroutine,
 * which outside the garage looks up the target after a short wait; while there is none, Update
 * returns early. Each Update then handles wheel, touches, pitch limit and pose in that order, so
 * input shows in the same frame.
 */
#include "game/camera/CameraMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMath.h"

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void CameraMove::Start() {
    StartCoroutine(Begin(), "Begin");
}

engine::Routine CameraMove::Begin() {
    const Vector3 angles = transform()->eulerAngles();
    x = angles.y;
    y = angles.x;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->constraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    }
    // A car created during this wait is still found by the search below.
    co_await engine::WaitForSeconds{0.3f};
    if (!isGarage) {
        engine::GameObject* car = engine::GameObject::FindWithTag("Player");
        target = car ? car->transform() : nullptr;
    }
    x = newXValue;
}

void CameraMove::ReadTouches() {
    const int touches = Input::touchCount();
    if (touches == 1 && Input::GetTouch(0).phase == TouchPhase::Moved) {
        const Vector2 d = Input::GetTouch(0).deltaPosition;
        // With xSpeed at 175, ten pixels turn the yaw by 10 * 175 * 0.02 = 35 degrees.
        x += d.x * xSpeed * 0.02f;
        y -= d.y * ySpeed * 0.02f;
    }
    if (touches > 1) {
        const engine::Touch a = Input::GetTouch(0);
        const engine::Touch b = Input::GetTouch(1);
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            curDist = (a.position - b.position).magnitude();
            const float d = (a.deltaPosition - b.deltaPosition).magnitude();
            distance += (curDist > lastDist ? 1.0f : -1.0f) * d * pinchSpeed / 10.0f;
            lastDist = curDist;
        }
    }
    if (touches == 2) {
        x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
}

void CameraMove::Update() {
    engine::Transform* aim = target.get();
    if (!canDrag || !aim || !GetComponent<engine::Camera>()) {
        return;
    }
    distance = Mathf::Clamp(distance + Input::GetAxis("Mouse ScrollWheel") * distance, minDistance,
                            maxDistance);
    ReadTouches();
    y = cameramath::ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const engine::Quaternion rotation = engine::Quaternion::Euler(y, x, 0);
    // Rotates an arm of length distance that points backwards, so the camera lands behind the
    // point it faces.
    const Vector3 wanted =
        rotation * Vector3{0, 0, -distance} + aim->position() + Vector3{0, yOffset, 0};
    engine::Transform* self = transform();
    // cameraSpeed is a whole number, so 0 holds the position and 1 already asks for the full step.
    // The rotation is not eased.
    self->position(Vector3::Lerp(self->position(), wanted, static_cast<float>(cameraSpeed)));
    self->rotation(rotation);
}
