// CarsViewPresenter: the garage's presenter, reached through Instance. It shows the current car
// on the stand in its colour, browses the cars, buys a locked one, upgrades the four statistics
// for a fixed price each step, opens the colour and settings windows, and starts a run behind the
// loading overlay (after an interstitial from the second run ever on).
#pragma once

#include <set>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Color.h"
#include "game/ui/CarsView.h"
#include "game/ui/ViewPresenterMono.h"

class Car;
class LineCarControl;

class CarsViewPresenter : public ViewPresenterMono<CarsViewPresenter, CarsView> {
public:
    static constexpr std::string_view isPlayedGameStr = "isPlayedGameStr";
    static constexpr int kUpgradePrice = 1000;
    /// Seconds of real time the loading overlay stays before the driving scene loads.
    static constexpr float kLoadDelay = 1.5f;

    /// The vehicle controller of the model on the stand (its body paint is recoloured).
    engine::Ref<LineCarControl> lineCarControl;
    /// The stored "isPlayedGameStr": -1 until read, once per process.
    static inline int isPlayedGame = -1;
    /// Whether the player has ever started a run from the garage.
    static bool IsPlayedGame();
    /// Stores the flag and saves the store.
    static void IsPlayedGame(bool value);

    /// The garage starts hidden: every load of its scene opens on the menu.
    void InitPanel() override;
    /// Shows the garage with the current car and the wallet, and the garage's music.
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    /// The current car on the stand in its own colour; drops an unbought colour preview.
    void ShowCurrCar();
    /// Puts `carName` on the stand silent and painted in `carInfo`'s colour, with its numbers.
    void ShowCar(std::string_view carName, const Car& carInfo);
    /// The wallet on the screen.
    void UpdateCoin();
    /// Each upgrade button usable exactly while the current car's level of it is below the top.
    void UpdateBtnUpgrade();
    /// The garage gives way to the level select (its "btnMissions").
    void ShowLevelSelect();

private:
    enum class Stat { Speed, Fuel, Brake, Acc };

    /// The car's colour, or its default when the store held something that is no colour (a
    /// damaged or hand-edited store); said once per car while this garage is up.
    engine::Color PaintOf(const Car& car);

    void Browse(bool next);
    void BuyCar();
    void Upgrade(Stat stat);
    void Play();
    /// The loading overlay, then the driving scene after kLoadDelay of real time.
    void LoadDrivingScene();
    engine::Routine DelayLoad();

    std::set<int> toldBadColour_;
};
