/*
 * Keeps one index into the checkpoint list and derives the rest from it: which checkpoint is shown
 * and where the player's FlashLight aims.
 */
#include "game/levels/CheckpointManager.h"

#include "engine/core/Transform.h"
#include "game/levels/FlashLight.h"

void CheckpointManager::Start() {
    StartCoroutine(Begin());
}

engine::Routine CheckpointManager::Begin() {
    HideAll();
    if (engine::GameObject* first = Current()) {
        first->SetActive(true);
    }
    // The first checkpoint shows at once, but the player is looked up only at the end of the
    // frame, which lets a car created during it be found.
    co_await engine::WaitForEndOfFrame{};
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        fLight = player->GetComponent<FlashLight>();
    }
    if (FlashLight* light = fLight.get()) {
        engine::GameObject* current = Current();
        light->SetTarget(current ? current->transform() : nullptr);
        light->isActive = true;
    }
}

engine::GameObject* CheckpointManager::Current() const {
    // The index may run past the end: with three checkpoints, the third one reached makes it 3 and
    // the result null.
    if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) {
        return nullptr;
    }
    return checkpoints[currentCheckpoint].get();
}

void CheckpointManager::HideAll() {
    for (auto& c : checkpoints) {
        if (c) {
            c->SetActive(false);
        }
    }
}

void CheckpointManager::NextCheckpoint() {
    currentCheckpoint += 1;
    HideAll();
    if (engine::GameObject* next = Current()) {
        next->SetActive(true);
        // Before Begin has found the lights this is skipped; Begin then aims them at whatever is
        // current by that time.
        if (FlashLight* light = fLight.get()) {
            light->tTarget = next->transform();
        }
    }
}
