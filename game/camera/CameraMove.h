// CameraMove: the touch orbit camera. One finger drags it round its target, two fingers pinch
// its distance (and the mouse axes turn it), the wheel zooms; pitch stays within the limits.
// In the driving scene it takes the player's car as its target; in the garage the scene names
// the stand.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class CameraMove : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 1.5f;
    /// How far a frame moves towards the wanted place (5: all the way).
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.0f;
    float lastDist = 0.0f;
    float curDist = 0.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    /// Yaw and pitch now, degrees.
    float x = 0.0f;
    float y = 0.0f;
    bool canDrag = false;
    /// In the garage the target is the scene's; elsewhere the player's car.
    bool isGarage = false;
    /// The yaw it starts from once the target is known.
    float newXValue = -15.0f;
    /// Height of the point looked at above the target.
    float yOffset = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Routine Begin();
    void ReadTouches();
};
