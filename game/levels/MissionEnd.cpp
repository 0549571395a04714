/*
 * Small helpers that look up their object on each call and do nothing when it is absent, so a
 * mission can end in a scene without a result screen or a tagged player.
 */
#include "game/levels/MissionEnd.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"

namespace MissionEnd {

void FreezePlayer() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) {
        return;
    }
    auto* body = player->GetComponent<engine::Rigidbody>();
    if (!body) {
        // The tagged object may be a part below the one carrying the body.
        body = player->GetComponentInParent<engine::Rigidbody>();
    }
    if (body) {
        // A kinematic body no longer responds to forces, which stops the car.
        body->isKinematic(true);
    }
}

void Hide(engine::GameObject* obj) {
    if (obj) {
        obj->SetActive(false);
    }
}

void ShowFail() {
    if (FailViewPresenter* fail = FailViewPresenter::Instance.get()) {
        fail->ShowPanel();
    }
}

void ShowSuccess() {
    if (SuccessViewPresenter* success = SuccessViewPresenter::Instance.get()) {
        success->ShowPanel();
    }
}

}  // namespace MissionEnd
