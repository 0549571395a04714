/*
 * Reacts only to colliders tagged Player: entry sets a camera and locks the choice, exit reverses
 * both. The checkpoints stay visible after the first entry, since exit doesn't touch them.
 */
#include "game/driving/TrailerCamera.h"

#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"

void TrailerCamera::Start() {
    if (checkPoints) {
        checkPoints->SetActive(false);
    }
    manager = engine::FindObjectOfType<CameraManager>();
}

void TrailerCamera::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) {
        return;
    }
    if (CameraManager* cams = manager.get()) {
        cams->ActivateCam(cameraIndex);
        cams->canChangeCamera = false;
    }
    if (checkPoints) {
        checkPoints->SetActive(true);
    }
    // Clearing the reference along with the arrow makes a later entry skip this step, while the
    // camera steps run again.
    if (engine::GameObject* arrow = helpArrow.get()) {
        engine::Object::Destroy(arrow);
        helpArrow = nullptr;
    }
}

void TrailerCamera::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) {
        return;
    }
    if (CameraManager* cams = manager.get()) {
        cams->ActivateCam(CameraType::Left);
        cams->canChangeCamera = true;
    }
}
