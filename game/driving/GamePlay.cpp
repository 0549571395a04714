/*
 * Starts a drive and then keeps it going frame by frame. Start() branches once: level mode goes to
 * StartLevel(), otherwise the current car's prefab is spawned and passed to the spawner group, the
 * game manager and the sound settings before the run record begins. Update() feeds that record
 * from the car's z position and the manager's speed and over flag.
 */
#include "game/driving/GamePlay.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/LineCarAudio.h"
#include "game/driving/LineCarControl.h"
#include "game/driving/RoadSetting.h"
#include "game/driving/SpawnParent.h"

engine::Ref<GamePlay> GamePlay::Instance;

void GamePlay::Awake() {
    Instance = this;
}

void GamePlay::Start() {
    Instance = this;
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr) {
        engine::Log::Error("GamePlay: no game manager (the scene needs a GameContext); no car");
        return;
    }
    // Cleared before the mode is chosen, so both a level and an endless run start as not over.
    mgr->over = false;
    if (mgr->levelMode) {
        StartLevel();
        return;
    }
    // Only logs what is absent; spawning goes ahead whatever it finds.
    CheckScene();
    engine::GameObject* spawned = SpawnPlayer();
    if (!spawned) {
        return;
    }
    car = spawned;
    if (SpawnParent* group = spawnParent.get()) {
        group->play = spawned;
    }
    LineCarControl* control = spawned->GetComponent<LineCarControl>();
    if (!control) {
        engine::Log::Error("GamePlay: the car '{}' has no LineCarControl; it cannot be driven",
                           spawned->name());
        return;
    }
    // The manager gets its car before InitPlayer() runs, and Update() does nothing while this
    // reference is empty.
    mgr->lineCarControl = control;
    mgr->InitPlayer();
    if (SetManager* settings = SetManager::Instance) {
        if (LineCarAudio* audio = control->lineCarAudio.get()) {
            // Sources on this list follow the sound setting's mute.
            settings->audioList.push_back(audio->source);
        }
    }
    if (SoundManager* sounds = SoundManager::Instance.get()) {
        sounds->StopBGM();
    }
    run.Begin(spawned->transform()->position().z, engine::Time::time());
}

engine::GameObject* GamePlay::SpawnPlayer() {
    const Car* current = CarManager::Instance ? CarManager::Instance->currentCar : nullptr;
    if (!current || !ResManager::Instance) {
        engine::Log::Error("GamePlay: no current car to put on the road");
        return nullptr;
    }
    // The cast gives null both when nothing was loaded and when the loaded object is no
    // GameObject, so one check covers the two cases.
    auto* prefab =
        dynamic_cast<engine::GameObject*>(ResManager::Instance->LoadPrefab(current->name));
    if (!prefab) {
        engine::Log::Error("GamePlay: the car '{}' is missing; no car on the road", current->name);
        return nullptr;
    }
    const engine::Transform* at = transform();
    return engine::Instantiate(*prefab, at->position(), at->rotation());
}

void GamePlay::CheckScene() const {
    // The run goes on without these; say what will be missing.
    if (!RoadSetting::Instance) {
        engine::Log::Error(
            "GamePlay: the scene has no RoadSetting; the road does not recycle and "
            "traffic keeps the lane it is placed in");
    }
    const SpawnParent* group = spawnParent.get();
    if (!group || group->spawnCars.empty()) {
        engine::Log::Error("GamePlay: the scene has no spawn points; no traffic comes");
    }
}

void GamePlay::Update() {
    GameMgr* mgr = GameMgr::Instance;
    const engine::GameObject* player = car.get();
    // Level mode needs its own test because StartLevel() also fills car, so the car check alone
    // would let the endless scoring run.
    if (levelMode_ || !mgr || !player || !mgr->lineCarControl) {
        return;
    }
    mgr->GameUpdate();
    // Comes after GameUpdate(), so the record sees the speed and over flag as that call left them.
    run.Observe(player->transform()->position().z, mgr->currentSpeed, mgr->over,
                engine::Time::time());
}
