// CameraRotate: the mouse/touch orbit camera with an idle spin. Dragging turns it round its
// target (pitch within the limits), the wheel or Ctrl+Alt+middle drag zooms, and after
// `rotateOnOff` seconds without a drag it starts to circle the target by itself, easing in.
// Its steps use a fixed 0.02 per frame, not the frame time. A finger drags it as the mouse does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

class CameraRotate : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetObject;
    /// Subtracted from the target: the camera looks at target - targetOffset.
    engine::Vector3 targetOffset;
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float panSpeed = 0.3f;
    float zoomDampening = 5.0f;
    /// Idle seconds before the spin starts; 0 or less: never.
    float rotateOnOff = 1.0f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    engine::Quaternion currentRotation;
    engine::Quaternion desiredRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    /// Takes the camera's pose as it stands (and a target in front of it when none is set).
    void Init();

private:
    void Zoom();
    void Drag();
    void Idle();
};
