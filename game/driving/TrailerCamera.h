// TrailerCamera: a zone of a trailer level. Inside it the course's checkpoints appear and the
// guide arrow goes (the trailer now leads the way); the camera view it names is applied once
// the camera rig is in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "game/camera/CameraType.h"

class TrailerCamera : public engine::Behaviour, public engine::ITriggerHandler {
public:
    CameraType cameraIndex = CameraType::Center;
    engine::Ref<engine::GameObject> helpArrow;
    engine::Ref<engine::GameObject> checkPoints;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
