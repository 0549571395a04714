/*
 * Passes drag switching on to a CameraMove, which is looked up by object name one frame after
 * Start.
 */
#include "game/camera/DragCamera.h"

#include "engine/core/GameObject.h"

void DragCamera::Start() {
    StartCoroutine(FindCamera(), "FindCamera");
}

engine::Routine DragCamera::FindCamera() {
    co_await engine::NextFrame{};
    // A camera already assigned is kept; the component disables itself only when the lookup fails
    // too.
    if (!cm) {
        engine::GameObject* orbit = engine::GameObject::Find("Camera-4-Orbit");
        cm = orbit ? orbit->GetComponent<CameraMove>() : nullptr;
        if (!cm) {
            enabled(false);
        }
    }
}

void DragCamera::EnableDrag(bool state) {
    if (CameraMove* move = cm.get()) {
        move->canDrag = state;
    }
}
