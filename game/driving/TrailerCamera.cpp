#include "game/driving/TrailerCamera.h"

#include "engine/physics/Collider.h"

void TrailerCamera::Start() {
    if (checkPoints) {
        checkPoints->SetActive(false);
    }
}

void TrailerCamera::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) {
        return;
    }
    if (checkPoints) {
        checkPoints->SetActive(true);
    }
    if (engine::GameObject* arrow = helpArrow.get()) {
        engine::Object::Destroy(arrow);
        helpArrow = nullptr;
    }
}
