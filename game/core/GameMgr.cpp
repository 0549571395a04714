#include "game/core/GameMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/CarManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/RunScreens.h"
#include "game/core/SetManager.h"

GameMgr* GameMgr::Instance = nullptr;

namespace {

constexpr int kCrashCoins = 14;

}  // namespace

GameMgr::GameMgr() {
    garageName = "Garage";
    Instance = this;
}

GameMgr::~GameMgr() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

RunCar* GameMgr::PlayerCar(const char* operation) const {
    RunCar* car = lineCarControl.get();
    if (!car) {
        engine::Log::Error("GameMgr: {} needs the player's car of the driving scene", operation);
    }
    return car;
}

void GameMgr::InitPlayer() {
    RunCar* car = PlayerCar("InitPlayer");
    if (!car) {
        return;
    }
    // Every start of the driving scene is a new run (Retry and Restart reload the scene; a
    // continued run does not come here). A boost held when the last run ended is let go.
    score = 0;
    coins = 0;
    useFull = false;
    startPlayTime = engine::Time::time();

    if (CarManager::Instance && CarManager::Instance->currentCar) {
        const Car& stats = *CarManager::Instance->currentCar;
        car->MaxSpeed = stats.MaxSpeed();
        car->Brake = stats.Brake();
        car->Acc = stats.Acc();
        car->Fuel = stats.Fuel();
    } else {
        engine::Log::Error("GameMgr: no current car; the player's car keeps its statistics");
    }
    if (SetManager* settings = SetManager::Instance) {
        settings->mirrorList.clear();
        settings->mirrorList.push_back(car->backCamera);
        settings->SetUseMirrors(settings->UseMirrors());
    }
    RunScreens::Current().UpdateImgFull(car->Fuel);
}

void GameMgr::GameUpdate() {
    RunCar* car = PlayerCar("GameUpdate");
    if (!car) {
        return;
    }
    currentSpeed = car->CurrentSpeed();
    if (engine::GameObject* trigger = triggerScoreCar.get()) {
        trigger->transform()->position(car->transform()->position());
    }
    if (useFull && car->Fuel > 0.0f) {
        car->Fuel -= engine::Time::deltaTime();
        RunScreens::Current().UpdateImgFull(car->Fuel);
    }
    UpdateCurrentSpeed();
}

void GameMgr::UpdateCurrentSpeed() {
    RunScreens& screens = RunScreens::Current();
    screens.GameInfoSpeed(currentSpeed);
    if (RunCar* car = lineCarControl.get()) {
        screens.GameInfoGear(car->m_GearNum);
    }
}

void GameMgr::UpdateScore() {
    RunScreens::Current().GameInfoScore(score);
}

void GameMgr::CarFull(bool b) {
    RunCar* car = PlayerCar("CarFull");
    if (!car) {
        return;
    }
    car->useFull = b;
    engine::AudioSource* sound = car->fullAudioSource.get();
    if (!b) {
        if (sound) {
            sound->Stop();
        }
        return;
    }
    if (car->Fuel > 0.0f) {
        if (sound) {
            sound->Play();
        }
    } else {
        car->useFull = false;
    }
}

void GameMgr::CarCollision() {
    RunScreens& screens = RunScreens::Current();
    const int carId = CarManager::Instance && CarManager::Instance->currentCar
                          ? CarManager::Instance->currentCar->id
                          : 0;
    engine::Ref<engine::Sprite> picture = screens.CarPicture(carId);
    int best = score;
    if (PlayerManager* players = PlayerManager::Instance) {
        if (score > players->player.tScore) {
            players->player.Score(score);
        }
        players->AddCoins(kCrashCoins);
        best = players->player.tScore;
    } else {
        engine::Log::Error("GameMgr: no PlayerManager; the run's result is not kept");
    }
    screens.ShowGameView(false);
    screens.ShowGameInfo(false);
    screens.ShowOver();
    screens.UpdateOverInfo(picture, score, coins, best);
}

void GameMgr::CotinueGame() {
    engine::Time::timeScale(1.0f);
    over = false;
    if (RunCar* car = PlayerCar("CotinueGame")) {
        if (engine::Transform* body = car->Body.get()) {
            body->localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
        }
    }
    RunScreens& screens = RunScreens::Current();
    screens.ShowBroken(false);
    screens.ShowGameView(true);
    screens.ShowGameInfo(true);
}

void GameMgr::Retry() {
    engine::Time::timeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
    RunScreens& screens = RunScreens::Current();
    screens.ShowGameView(true);
    screens.ShowGameInfo(true);
}

void GameMgr::StartGame() {
    startPlayTime = engine::Time::time();
    engine::SceneManager::LoadScene(1);
    score = 0;
    coins = 0;
    over = false;
}
