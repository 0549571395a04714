/*
 * Hands its own object to the game manager at start, then sorts whatever enters by the tag on the
 * collider's own object; other tags are ignored.
 */
#include "game/driving/TriggerHideCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameMgr.h"
#include "game/core/PoolManager.h"
#include "game/driving/SceneTags.h"

void TriggerHideCar::Start() {
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->triggerHideCar = gameObject();
    }
}

void TriggerHideCar::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (go->CompareTag(tags::kAI)) {
        PoolManager::Instance()->HideObjet(go, true);
    } else if (go->CompareTag(tags::kAddTime)) {
        go->SetActive(false);
    }
}
