// CarsView: the garage screen's view: the current car as a model on the stand, its price and four
// statistics as numbers and filled bars, the wallet, the lock overlay with the buy button, and the
// garage's buttons (browse, buy, upgrades, colour, settings, free coins, rate, share, leaderboard,
// achievements, play, back).
#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/ViewMono.h"

class Car;
class CarsViewPresenter;

enum class CarsViewEvent {
    Back = 0,
    Play = 1,
    Rate = 2,
    Unlock = 3,
    PreCar = 4,
    NextCar = 5,
    BuyCar = 6,
    Share = 7,
    Color = 8,
    UpSpeed = 9,
    UpFuel = 10,
    UpBrake = 11,
    UpAcc = 12,
    FreeCoins = 13,
    Rank = 14,
    Level = 15,
    Set = 16,
};

template <>
struct ScreenEnumNames<CarsViewEvent> {
    static constexpr std::array<std::string_view, 17> kNames = {
        "Back",   "Play",      "Rate",  "Unlock",  "PreCar", "NextCar",
        "BuyCar", "Share",     "Color", "UpSpeed", "UpFuel", "UpBrake",
        "UpAcc",  "FreeCoins", "Rank",  "Level",   "Set"};
};

class CarsView : public ViewMono<CarsViewPresenter> {
public:
    /// Where the model stands (scene): the turntable's place for a car.
    engine::Ref<engine::Transform> CarPos;
    /// The model shown now, or null.
    engine::Ref<engine::GameObject> CurrCarObj;
    /// The lock overlay of a car still to be bought, with its price and buy button (scene).
    engine::Ref<engine::GameObject> objLock;
    /// The self-promotion icon has been placed on this screen.
    bool bShowedSelfAdIcon = false;

    bool HandButton(engine::GameObject* btn) override;
    /// The framework's show, then the stand.
    void ShowPanel() override;
    /// Takes the model off the stand and hides the stand, then the framework's hide.
    void HidePanel() override;

    /// Puts a copy of the car resource `carName` on the stand as a display model (it neither
    /// falls nor drives); the first time, the self-promotion icon joins the screen.
    void ShowCar(std::string_view carName);
    void DestroyCar();
    /// Price, the four statistics as numbers and bars, and the lock of `car`.
    void UpdateInfo(const Car& car);
    /// The lock overlay on for a locked car; colour and play only for a bought one.
    void Lock(bool value);
    void UpdatePlayerCoin(int coin);
    void UpdateUpSpeed(bool enabled);
    void UpdateUpFuel(bool enabled);
    void UpdateUpBrake(bool enabled);
    void UpdateUpAcc(bool enabled);

private:
    void UpdateStat(std::string_view text, std::string_view bar, float value, float full);
    void PlaceSelfAdIcon();
};
