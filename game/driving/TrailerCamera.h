// TrailerCamera: a zone of a trailer level. Inside it the course's checkpoints appear and the
// guide arrow goes (the trailer now leads the way); the scene's camera manager is asked for the
// zone's camera and the player may not change it while inside; leaving asks for the Left
// camera and frees the choice again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraType.h"

class TrailerCamera : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The scene's camera manager, found when the zone starts.
    engine::Ref<CameraManager> manager;
    CameraType cameraIndex = CameraType::Center;
    engine::Ref<engine::GameObject> helpArrow;
    engine::Ref<engine::GameObject> checkPoints;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
