// RunScreens: the driving scene's screens as the run flow drives them: the driving screen, its
// information display, the over screen and the car pictures. The screens live in layers below
// the core; the screen layer installs its implementation at start-up. Until one is installed,
// a stand-in logs once that the screens are not available and does nothing.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

class RunScreens {
public:
    virtual ~RunScreens() = default;

    /// Installs the screens (not owned; they must outlive their use). Null restores the stand-in.
    static void Install(RunScreens* screens);
    /// The installed screens, or the stand-in.
    static RunScreens& Current();

    // The driving screen.
    virtual void ShowGameView(bool show) = 0;
    virtual void ShowBroken(bool show) = 0;
    /// The boost gauge shows `fuel` seconds of reserve.
    virtual void UpdateImgFull(float fuel) = 0;

    // The driving information display.
    virtual void ShowGameInfo(bool show) = 0;
    virtual void GameInfoScore(int score) = 0;
    virtual void GameInfoSpeed(float speed) = 0;
    virtual void GameInfoGear(int gear) = 0;

    // The over screen.
    /// The picture of car `carId` as the driving scene holds it; null when there is none.
    virtual engine::Ref<engine::Sprite> CarPicture(int carId) = 0;
    /// Shows the over screen, which freezes the game.
    virtual void ShowOver() = 0;
    virtual void UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins,
                                int hightScore) = 0;
};
