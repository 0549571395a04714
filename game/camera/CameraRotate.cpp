/*
 * Orbits a target by easing the current rotation and distance towards desired ones. Each
 * LateUpdate picks one of Zoom, Drag or Idle, then applies the wheel, limits the distance and
 * rebuilds the position from the rotation those steps left. Zoom leaves the rotation alone, so the
 * last one still serves.
 */
#include "game/camera/CameraRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "game/camera/CameraMath.h"

using engine::Input;
using engine::KeyCode;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// The frame step the orbit uses whatever the frame time.
constexpr float kStep = 0.02f;

}  // namespace

void CameraRotate::Start() {
    Init();
}

void CameraRotate::OnEnable() {
    Init();
}

void CameraRotate::Init() {
    engine::Transform* self = transform();
    // Init runs from OnEnable and again from Start; a target made the first time is kept while it
    // lives.
    if (!targetObject) {
        engine::GameObject* go = engine::GameObject::Create("Cam Target");
        go->transform()->position(self->position() + self->forward() * averageDistance);
        targetObject = go->transform();
    }
    currentDistance = averageDistance;
    desiredDistance = averageDistance;
    rotation = self->rotation();
    currentRotation = rotation;
    desiredRotation = rotation;
    xDeg = Vector3::Angle(Vector3::right(), self->right());
    yDeg = Vector3::Angle(Vector3::up(), self->up());
    // With a target made above and no offset, this is where the camera already stands.
    position =
        targetObject->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
}

void CameraRotate::Zoom() {
    // The factor is -0.02 * 40 * 0.125 = -0.1, so one axis unit takes a distance of 5 to 4.5.
    desiredDistance += Mathf::Abs(desiredDistance) * (Input::GetAxis("Mouse Y") * -kStep *
                                                      static_cast<float>(zoomSpeed) * 0.125f);
}

void CameraRotate::Drag() {
    // With xSpeed at 200 one axis unit, or ten pixels of finger travel, adds 4 degrees.
    xDeg += cameramath::DragAxis(true) * xSpeed * kStep;
    yDeg -= cameramath::DragAxis(false) * ySpeed * kStep;
    yDeg =
        cameramath::ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
    currentRotation = transform()->rotation();
    rotation = Quaternion::Lerp(currentRotation, desiredRotation, zoomDampening * kStep);
    transform()->rotation(rotation);
    idleTimer = 0.0f;
    idleSmooth = 0.0f;
}

void CameraRotate::Idle() {
    idleTimer += kStep;
    if (rotateOnOff > 0.0f && idleTimer > rotateOnOff) {
        // Starts at 0.0001 and grows ever faster up to 1, where the spin is 200 * 0.001 = 0.2
        // degrees a frame.
        idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
        xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg =
        cameramath::ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
    currentRotation = transform()->rotation();
    // Closes 0.2 of the gap each frame, twice the rate of Drag.
    rotation = Quaternion::Lerp(currentRotation, desiredRotation, zoomDampening * kStep * 2.0f);
    transform()->rotation(rotation);
}

void CameraRotate::LateUpdate() {
    engine::Transform* aim = targetObject.get();
    if (!aim) {
        return;
    }
    if (Input::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) &&
        Input::GetKey(KeyCode::LeftControl)) {
        Zoom();
    } else if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
        Drag();
    } else {
        Idle();
    }
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomSpeed) *
                       Mathf::Abs(desiredDistance);
    // Limited before the easing below, so the camera glides up to a limit and does not overshoot
    // it.
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = Mathf::Lerp(currentDistance, desiredDistance, zoomDampening * kStep);
    position = aim->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
    transform()->position(position);
}
