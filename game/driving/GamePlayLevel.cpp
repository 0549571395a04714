// GamePlay's level mode: the chosen level's layout, the parking car (dressed as the player's car)
// at its start, and the level display of the head-up display wired to the layout.
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameMgr.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/GamePlay.h"
#include "game/driving/LineCarAudio.h"
#include "game/driving/SkidMarks.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/LevelHud.h"

void GamePlay::StartLevel() {
    levelMode_ = true;
    for (const auto& part : endlessOnly) {
        if (engine::GameObject* go = part.get()) {
            go->SetActive(false);
        }
    }
    if (SoundManager* sounds = SoundManager::Instance.get()) {
        sounds->StopBGM();
    }
    engine::GameObject* loaderObject = levelLoader.get();
    LevelLoader* loader = loaderObject ? loaderObject->GetComponent<LevelLoader>() : nullptr;
    if (!loader) {
        engine::Log::Error("GamePlay: the scene has no level loader; no level to play");
        return;
    }
    loaderObject->SetActive(true);
    engine::GameObject* layout = loader->ShowCurrent();
    if (!layout) {
        return;  // the loader has said why
    }
    engine::GameObject* spawned = SpawnParkingCar(*layout);
    if (!spawned) {
        return;
    }
    car = spawned;
    ListSounds(*spawned);
    GameMgr::Instance->startPlayTime = engine::Time::time();
    // Parking is judged from behind the car; the driver's seat is a button away.
    if (CameraManager* cams = engine::FindObjectOfType<CameraManager>()) {
        cams->CameraID = CameraType::Back;
    }
    if (LevelHud* hud = LevelHud::Instance.get()) {
        hud->Begin(*layout);
    }
}

engine::GameObject* GamePlay::SpawnParkingCar(engine::GameObject& layout) {
    const engine::GameObject* prefab = parkingCar.get();
    if (!prefab) {
        engine::Log::Error("GamePlay: the scene names no parking car; the level cannot be driven");
        return nullptr;
    }
    const engine::Transform* at = layout.transform()->Find("CarStart");
    if (!at) {
        engine::Log::Error("GamePlay: the layout '{}' has no CarStart; the car starts at {}",
                           layout.name(), gameObject()->name());
        at = transform();
    }
    return engine::Instantiate(*prefab, at->position(), at->rotation());
}

void GamePlay::ListSounds(engine::GameObject& parkingCar) {
    // The sound setting mutes these with the rest of the game's sources.
    SetManager* settings = SetManager::Instance;
    if (!settings) {
        return;
    }
    if (const LineCarAudio* audio = parkingCar.GetComponent<LineCarAudio>();
        audio && audio->source) {
        settings->audioList.push_back(audio->source);
    }
    for (const SkidMarks* skid : parkingCar.GetComponentsInChildren<SkidMarks>(true)) {
        if (skid->skidSound) {
            settings->audioList.push_back(skid->skidSound);
        }
    }
}
