/*
 * Answers the garage's events by changing the current car or the wallet and then having CarsView
 * redraw. Button names arrive in Execute as text, become CarsViewEvent values and are passed to
 * Browse, BuyCar, Upgrade, Play or another screen. The car and the player belong to CarManager and
 * PlayerManager and are fetched afresh for each action, with a null check because either manager
 * may be absent. Play leads through an optional interstitial to LoadDrivingScene, whose coroutine
 * changes the scene after a delay.
 */
#include "game/ui/CarsViewPresenter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "game/core/Car.h"
#include "game/core/CarManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GamePrefs.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/MenuViewPresenter.h"
#include "game/ui/SetViewPresenter.h"
#include "legacy/bridge/Ads.h"

namespace {

constexpr std::string_view kNotEnoughCoins = "NOT Enough Coins";
constexpr std::string_view kGarageMusic = "music_muscle";
constexpr std::string_view kBodyColor = "_DiffuseColor";

// The pointer leads into the manager's own player, so what BuyCar does through it reaches the real
// wallet and not a copy.
Player* ThePlayer() {
    return PlayerManager::Instance ? &PlayerManager::Instance->player : nullptr;
}

Car* CurrentCar() {
    return CarManager::Instance ? CarManager::Instance->currentCar : nullptr;
}

int BestScore() {
    const Player* player = ThePlayer();
    return player ? player->tScore : 0;
}

// Both ends count as valid, so 0 and 1 pass while 1.2, a negative value, NaN or infinity fails.
bool IsChannel(float c) {
    return std::isfinite(c) && c >= 0.0f && c <= 1.0f;
}

/// One upgradable statistic: its level on the car, how the level is stored, and its button.
struct Upgradable {
    // The level is read straight from the field but written through the Car method, which is
    // overloaded; the casts in kStats pick the overload that takes an int.
    int Car::*level;
    void (Car::*store)(int);
    void (CarsView::*button)(bool);
};

/// By CarsViewPresenter::Stat.
const Upgradable kStats[] = {
    {&Car::speedLevel, static_cast<void (Car::*)(int)>(&Car::SpeedLevel), &CarsView::UpdateUpSpeed},
    {&Car::fuelLevel, static_cast<void (Car::*)(int)>(&Car::FuelLevel), &CarsView::UpdateUpFuel},
    {&Car::brakeLevel, static_cast<void (Car::*)(int)>(&Car::BrakeLevel), &CarsView::UpdateUpBrake},
    {&Car::accLevel, static_cast<void (Car::*)(int)>(&Car::AccLevel), &CarsView::UpdateUpAcc},
};

}  // namespace

// A single bad channel rejects the whole stored colour, so a valid red is not mixed with defaults
// for the others.
engine::Color CarsViewPresenter::PaintOf(const Car& car) {
    const engine::Color c = car.color;
    if (IsChannel(c.r) && IsChannel(c.g) && IsChannel(c.b) && IsChannel(c.a)) {
        return c;
    }
    // The insert reports true only the first time an id is added, which keeps browsing back and
    // forth from repeating the warning.
    if (toldBadColour_.insert(car.id).second) {
        engine::Log::Warning("CarsView: the stored colour of {} is no colour; showing its default",
                             car.name);
    }
    // An id outside the table falls back to row 0: with an id of -1, or one equal to kCars, the
    // first default colour is used instead of reading past the array.
    const int row = car.id < 0 || car.id >= GameData::kCars ? 0 : car.id;
    return GameData::carColors[static_cast<size_t>(row)];
}

// The store is read only while the cached value is -1; a missing entry reads as 0, meaning not
// played. The cache is static, so it outlives this presenter when scenes change.
bool CarsViewPresenter::IsPlayedGame() {
    if (isPlayedGame == -1) {
        isPlayedGame = GamePrefs::GetInt(isPlayedGameStr, 0);
    }
    return isPlayedGame == 1;
}

void CarsViewPresenter::IsPlayedGame(bool value) {
    isPlayedGame = value ? 1 : 0;
    GamePrefs::SetInt(isPlayedGameStr, isPlayedGame);
    GamePrefs::Flush();
}

void CarsViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void CarsViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->GameState(GameState::CARSSELECT);
    }
    ShowCurrCar();
    UpdateCoin();
    // Music that is already playing is left alone, so coming back to the garage does not restart
    // the track.
    if (SoundManager* sound = SoundManager::Instance.get(); sound && !sound->isBGMPlaying()) {
        sound->PlayBGM(kGarageMusic);
    }
}

void CarsViewPresenter::ShowCurrCar() {
    Car* car = CurrentCar();
    if (!car) {
        return;
    }
    ShowCar(car->name, *car);
    // CurrentCar gave a car, so CarManager::Instance is known to be set here. Writing the car's
    // own paint over currentColor is what discards a previewed colour.
    CarManager::Instance->currentColor = PaintOf(*car);
}

void CarsViewPresenter::ShowCar(std::string_view carName, const Car& carInfo) {
    CarsView* view = GetView();
    if (!view) {
        return;
    }
    // The model has to be replaced before its LineCarControl is looked up, because the previous
    // reference belongs to the car just removed. Without a model the control becomes null and
    // painting is skipped, but the car's numbers are still updated.
    view->ShowCar(carName);
    engine::GameObject* model = view->CurrCarObj.get();
    lineCarControl = model ? model->GetComponent<LineCarControl>() : nullptr;
    if (LineCarControl* control = lineCarControl.get()) {
        control->OpenAudioSource(false);
        if (engine::Material* paint = control->bodyMaterial.get()) {
            paint->SetColor(kBodyColor, PaintOf(carInfo));
        }
    }
    view->UpdateInfo(carInfo);
}

void CarsViewPresenter::UpdateCoin() {
    if (CarsView* view = GetView(); view && ThePlayer()) {
        view->UpdatePlayerCoin(ThePlayer()->tCoins);
    }
}

void CarsViewPresenter::UpdateBtnUpgrade() {
    CarsView* view = GetView();
    const Car* car = CurrentCar();
    if (!view || !car) {
        return;
    }
    for (const Upgradable& stat : kStats) {
        (view->*stat.button)(car->*stat.level != Car::kMaxLevel);
    }
}

void CarsViewPresenter::ShowLevelSelect() {
    LevelViewPresenter* levels = LevelViewPresenter::Instance.get();
    // Checked before hiding, so that a scene without a level select keeps the garage on screen.
    if (!levels) {
        return;
    }
    HidePanel();
    levels->ShowPanel();
}

void CarsViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<CarsViewEvent> event = ParseEnum<CarsViewEvent>(vv);
    // A name that matches no event ends here without the click sound; every recognised event
    // reaches PlayClick after the switch, even Unlock, which does nothing else.
    if (!event) {
        return;
    }
    switch (*event) {
        case CarsViewEvent::Back:
            HidePanel();
            if (MenuViewPresenter* menu = MenuViewPresenter::Instance.get()) {
                menu->ShowPanel();
            }
            break;
        case CarsViewEvent::Play:
            Play();
            break;
        case CarsViewEvent::Rate:
            GameManager::RateGame();
            break;
        case CarsViewEvent::Unlock:
            break;
        case CarsViewEvent::PreCar:
        case CarsViewEvent::NextCar:
            Browse(*event == CarsViewEvent::NextCar);
            break;
        case CarsViewEvent::BuyCar:
            BuyCar();
            break;
        case CarsViewEvent::Share:
            GameManager::ShareOther();
            break;
        case CarsViewEvent::Color:
            if (SetViewPresenter* set = SetViewPresenter::Instance.get()) {
                set->ShowColor();
            }
            break;
        case CarsViewEvent::UpSpeed:
            Upgrade(Stat::Speed);
            break;
        case CarsViewEvent::UpFuel:
            Upgrade(Stat::Fuel);
            break;
        case CarsViewEvent::UpBrake:
            Upgrade(Stat::Brake);
            break;
        case CarsViewEvent::UpAcc:
            Upgrade(Stat::Acc);
            break;
        case CarsViewEvent::FreeCoins:
            GameManager::GetFreeCoint();
            break;
        case CarsViewEvent::Rank:
            GameManager::ShowLeaderboardsRequested(BestScore(), 1);
            break;
        case CarsViewEvent::Level:
            GameManager::ShowAchievementsRequested(BestScore());
            break;
        case CarsViewEvent::Set:
            if (SetViewPresenter* set = SetViewPresenter::Instance.get()) {
                set->ShowSeting();
            }
            break;
    }
    PlayClick();
}

void CarsViewPresenter::Browse(bool next) {
    CarManager* cars = CarManager::Instance;
    if (!cars) {
        return;
    }
    // UpdateBtnUpgrade reads the manager's currentCar and not this pointer, so the buttons match
    // the model only if the manager has made the returned car current.
    Car* car = next ? cars->GetNextCar() : cars->GetPreCar();
    if (!car) {
        return;
    }
    ShowCar(car->name, *car);
    cars->currentColor = PaintOf(*car);
    // The upgrade buttons follow the car shown, so a car at the top of a statistic never offers
    // an upgrade of it, and one below the top always does.
    UpdateBtnUpgrade();
}

void CarsViewPresenter::BuyCar() {
    Car* car = CurrentCar();
    Player* player = ThePlayer();
    if (!car || !player) {
        return;
    }
    // A wallet equal to the price is enough: 5000 coins buy a car priced at 5000, and the new
    // total handed to the player is 0.
    if (player->tCoins < car->price) {
        ShowTipMessage(kNotEnoughCoins);
        return;
    }
    car->Locked(false);
    CarsView* view = GetView();
    if (view) {
        view->Lock(false);
    }
    player->coins(player->tCoins - car->price);
    UpdateCoin();
    ShowTipMessage("Unlock Success");
}

void CarsViewPresenter::Upgrade(Stat which) {
    Car* car = CurrentCar();
    if (!car) {
        return;
    }
    const Upgradable& stat = kStats[static_cast<int>(which)];
    // The level is tested before GetCoins is called, so a car already at the top never costs the
    // player anything.
    if (car->*stat.level == Car::kMaxLevel) {
        ShowTipMessage("Highest Level");
        return;
    }
    // No coins are taken further down, so GetCoins is the only place where the price is charged,
    // and a false result leaves the level untouched.
    if (!PlayerManager::Instance || !PlayerManager::Instance->GetCoins(kUpgradePrice)) {
        ShowTipMessage(kNotEnoughCoins);
        return;
    }
    // The new level is kept for the button test at the end: the upgrade that reaches kMaxLevel
    // also disables its own button.
    const int level = car->*stat.level + 1;
    (car->*stat.store)(level);
    CarsView* view = GetView();
    if (!view) {
        return;
    }
    view->UpdateInfo(*car);
    UpdateCoin();
    ShowTipMessage("Upgrade Success");
    (view->*stat.button)(level != Car::kMaxLevel);
}

void CarsViewPresenter::Play() {
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->levelMode = false;  // the garage's Play is the endless road
    }
    if (IsPlayedGame()) {
        // The callback may run after the garage is gone, so it captures a Ref and checks it
        // instead of using `this` directly.
        engine::Ref<CarsViewPresenter> self(this);
        Ads::showAdMobInterstitial([self] {
            if (CarsViewPresenter* garage = self.get()) {
                garage->LoadDrivingScene();
            }
        });
        return;
    }
    // The first run skips the interstitial. The flag is stored during the loading delay, before
    // the coroutine gets to change the scene, so the next Play takes the other branch.
    LoadDrivingScene();
    IsPlayedGame(true);
}

void CarsViewPresenter::LoadDrivingScene() {
    if (LoadingView* loading = LoadingView::Instance.get()) {
        loading->Show();
    }
    StartCoroutine(DelayLoad(), "DelayLoad");
}

// Waiting in real time keeps the delay at 1.5 seconds even if game time is slowed or stopped.
engine::Routine CarsViewPresenter::DelayLoad() {
    co_await engine::WaitForSecondsRealtime{kLoadDelay};
    GameManager::LoadGame();
    engine::SceneManager::LoadScene(1);
}
