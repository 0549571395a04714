/*
 * Runs one drive from spawn to crash and on to a retry or a continuation. InitPlayer fills the
 * spawned car from the current garage car, GameUpdate then carries speed and boost reserve to the
 * display each frame, and CarCollision settles the result and swaps the driving panels for the
 * over screen. From there CotinueGame keeps the score while Retry reloads the scene. The object
 * outlives scenes, so it reaches cars, triggers and presenters through references that may be null
 * and tests them before use.
 */
#include "game/core/GameMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/CarManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SetManager.h"
#include "game/driving/GamePlay.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/OverViewPresenter.h"

// A plain pointer without ownership: the constructor sets it, the destructor clears it, and
// GameServices holds the object.
GameMgr* GameMgr::Instance = nullptr;

namespace {

// Added once per CarCollision call and independent of the run's own coins counter.
constexpr int kCrashCoins = 14;

// The driving scene's screens, reached through their presenters; a scene without one (the
// garage, a test) simply has nothing to show.
void ShowGameView(bool show) {
    if (GameViewPresenter* p = GameViewPresenter::Instance.get()) {
        show ? p->ShowPanel() : p->HidePanel();
    }
}

void ShowBroken(bool show) {
    if (GameViewPresenter* p = GameViewPresenter::Instance.get()) {
        p->ShowBroken(show);
    }
}

void UpdateImgFull(float fuel) {
    if (GameViewPresenter* p = GameViewPresenter::Instance.get()) {
        p->UpdateFull(fuel);
    }
}

void ShowGameInfo(bool show) {
    if (GameInfoViewPresenter* p = GameInfoViewPresenter::Instance.get()) {
        show ? p->ShowPanel() : p->HidePanel();
    }
}

// Null when the scene has no information presenter, so callers must test the result.
GameInfoView* InfoView() {
    GameInfoViewPresenter* p = GameInfoViewPresenter::Instance.get();
    return p ? p->GetView() : nullptr;
}

/// The picture of car `carId` as the driving scene holds it; null when there is none.
engine::Ref<engine::Sprite> CarPicture(int carId) {
    GamePlay* play = GamePlay::Instance.get();
    // The negative test has to precede the cast below, and the upper bound covers a scene that
    // holds fewer pictures than there are cars.
    if (!play || carId < 0 || carId >= static_cast<int>(play->sprites.size())) {
        return nullptr;
    }
    return play->sprites[static_cast<size_t>(carId)];
}

}  // namespace

GameMgr::GameMgr() {
    garageName = "Garage";
    Instance = this;
}

GameMgr::~GameMgr() {
    // If a newer GameMgr has already taken over Instance, ending the older one must leave that
    // pointer alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Resolves the reference and logs the name of the operation when the car is gone. It still returns
// null then, so each caller has to stop or skip its work on the car.
LineCarControl* GameMgr::PlayerCar(const char* operation) const {
    LineCarControl* car = lineCarControl.get();
    if (!car) {
        engine::Log::Error("GameMgr: {} needs the player's car of the driving scene", operation);
    }
    return car;
}

void GameMgr::InitPlayer() {
    LineCarControl* car = PlayerCar("InitPlayer");
    if (!car) {
        return;
    }
    // Every start of the driving scene is a new run (Retry and Restart reload the scene; a
    // continued run does not come here). A boost held when the last run ended is let go.
    score = 0;
    coins = 0;
    useFull = false;
    // Replaces the time StartGame stored before loading, so the run counts from the moment the car
    // is set up.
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
        // SetManager outlives the scene, so the list may still hold the previous car's camera.
        // Clearing it first leaves just the new one, and passing the current setting back in
        // applies it to that camera.
        settings->mirrorList.clear();
        settings->mirrorList.push_back(car->backCamera);
        settings->SetUseMirrors(settings->UseMirrors());
    }
    // Has to follow the copying of the statistics, or the gauge would show the reserve the car had
    // before.
    UpdateImgFull(car->Fuel);
}

void GameMgr::GameUpdate() {
    LineCarControl* car = PlayerCar("GameUpdate");
    if (!car) {
        return;
    }
    currentSpeed = car->CurrentSpeed();
    if (engine::GameObject* trigger = triggerScoreCar.get()) {
        trigger->transform()->position(car->transform()->position());
    }
    // This flag belongs to GameMgr; CarFull sets the flag of the same name on the car. The last
    // step may take the reserve slightly below zero: 0.01 left and a 0.016 second frame give
    // -0.006. Tests for an empty reserve therefore compare with > 0 and not with equality.
    if (useFull && car->Fuel > 0.0f) {
        car->Fuel -= engine::Time::deltaTime();
        UpdateImgFull(car->Fuel);
    }
    UpdateCurrentSpeed();
}

void GameMgr::UpdateCurrentSpeed() {
    GameInfoView* view = InfoView();
    if (!view) {
        return;
    }
    view->CurrentSpeed(currentSpeed);
    // The speed comes from the copy GameUpdate made, while the gear is read from the car and is
    // skipped when the car is gone.
    if (LineCarControl* car = lineCarControl.get()) {
        view->Gear(car->m_GearNum);
    }
}

void GameMgr::UpdateScore() {
    if (GameInfoView* view = InfoView()) {
        view->Score(score);
    }
}

void GameMgr::CarFull(bool b) {
    LineCarControl* car = PlayerCar("CarFull");
    if (!car) {
        return;
    }
    // Set at once, then taken back below if the reserve is empty, so a request without reserve
    // ends with the boost off and no sound started.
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
    // Falls back to car 0 when no car is selected, so the over screen can still ask for a picture.
    const int carId = CarManager::Instance && CarManager::Instance->currentCar
                          ? CarManager::Instance->currentCar->id
                          : 0;
    engine::Ref<engine::Sprite> picture = CarPicture(carId);
    // Without a PlayerManager the run's own score is shown as the best.
    int best = score;
    if (PlayerManager* players = PlayerManager::Instance) {
        if (score > players->player.tScore) {
            players->player.Score(score);
        }
        players->AddCoins(kCrashCoins);
        // Read after the possible update above. With a stored best of 100, a run of 80 leaves the
        // record alone and shows 100.
        best = players->player.tScore;
    } else {
        engine::Log::Error("GameMgr: no PlayerManager; the run's result is not kept");
    }
    ShowGameView(false);
    ShowGameInfo(false);
    // Inside this block the name over means the presenter and hides the member flag of the same
    // name.
    if (OverViewPresenter* over = OverViewPresenter::Instance.get()) {
        over->ShowPanel();
        over->UpdateOverInfo(picture, score, coins, best);
    }
}

void GameMgr::CotinueGame() {
    // Restores normal speed in case the run was halted through the time scale. Score, coins and
    // reserve are left as they were, which is what separates this from InitPlayer.
    engine::Time::timeScale(1.0f);
    over = false;
    if (LineCarControl* car = PlayerCar("CotinueGame")) {
        if (engine::Transform* body = car->Body.get()) {
            // Puts the body back at its parent's origin, undoing any offset it had gathered; the
            // car itself is not moved.
            body->localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
        }
    }
    ShowBroken(false);
    ShowGameView(true);
    ShowGameInfo(true);
}

void GameMgr::Retry() {
    engine::Time::timeScale(1.0f);
    // Reloads whichever scene is active, so this must be called from the driving scene. The
    // counters are cleared by InitPlayer when the new car is set up.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
    ShowGameView(true);
    ShowGameInfo(true);
}

void GameMgr::StartGame() {
    startPlayTime = engine::Time::time();
    // Selects the scene by build index, whereas Retry goes by name. The driving scene has to stay
    // at index 1.
    engine::SceneManager::LoadScene(1);
    score = 0;
    coins = 0;
    over = false;
}
