/*
 * Turns a contact into a counted collision and, once the count is at least 1, into the mission's
 * failure. The ParkingManager found at start holds the count and also marks a running mission:
 * without it, contacts are ignored.
 */
#include "game/levels/CollisionItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/levels/LevelCounters.h"
#include "game/levels/MissionEnd.h"
#include "game/levels/ParkingManager.h"

void CollisionItem::Start() {
    if (engine::GameObject* m = engine::GameObject::FindWithTag("Manager")) {
        triggerManager = m->GetComponent<ParkingManager>();
    }
}

void CollisionItem::OnCollisionEnter(engine::Collision& /*collision*/) {
    ParkingManager* m = triggerManager.get();
    if (!m) {
        return;  // the mission is over (or there is none)
    }
    // The flag reads the other way round from its name: true blocks counting until Guard clears
    // it.
    if (!CanCollid) {
        m->CollisionCount += 1;
        LevelCounters::Add(LevelCounters::kTotalCollisions);
        if (m->AlarmSound) {
            m->AlarmSound->Play();
        }
        CanCollid = true;
        StartCoroutine(Guard());
        if (m->CollistionCountText) {
            m->CollistionCountText->text(std::to_string(m->CollisionCount));
        }
    }
    // From a count of 0, the first counted contact gives 1 and fails the mission in the same call.
    if (m->CollisionCount >= 1) {
        MissionEnd::ShowFail();
        MissionEnd::Hide(m->Controller.get());
        MissionEnd::FreezePlayer();
        LevelCounters::Add(LevelCounters::kTotalFailed);
        // Cleared so that later contacts on this obstacle return at the top and the failure is
        // counted once here. The manager's Controller has to be read before the manager is
        // destroyed.
        triggerManager = nullptr;
        engine::Object::Destroy(m);
    }
}

engine::Routine CollisionItem::Guard() {
    co_await engine::WaitForSeconds{kGuardSeconds};
    CanCollid = false;
}
