#include "game/driving/TriggerScore.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameMgr.h"
#include "game/driving/GamePlay.h"
#include "game/driving/SceneTags.h"

void TriggerScore::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->triggerScoreCar = gameObject();
    }
}

void TriggerScore::OnTriggerExit(engine::Collider& other) {
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr || !other.CompareTag(tags::kAI) || mgr->over) {
        return;
    }
    // Left out of the back: the player went past it (for the run's figures; the score counts
    // every car lost, whichever way it went).
    if (GamePlay* play = GamePlay::Instance.get();
        play && other.transform()->position().z < transform()->position().z) {
        play->run.Overtook();
    }
    if (mgr->currentSpeed < kScoringSpeed) {
        return;
    }
    mgr->score += kScore;
    mgr->coins += kCoins;
    mgr->UpdateScore();
    if (engine::AudioSource* sound = audioSource.get()) {
        sound->Play();
    }
}
