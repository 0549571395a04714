// PresenterRunScreens: the run flow's screens (RunScreens) carried out by the presenters of the
// driving scene, each reached through its Instance; a screen the scene lacks is skipped.
#pragma once

#include "game/core/RunScreens.h"

class PresenterRunScreens final : public RunScreens {
public:
    void ShowGameView(bool show) override;
    void ShowBroken(bool show) override;
    void UpdateImgFull(float fuel) override;
    void ShowGameInfo(bool show) override;
    void GameInfoScore(int score) override;
    void GameInfoSpeed(float speed) override;
    void GameInfoGear(int gear) override;
    engine::Ref<engine::Sprite> CarPicture(int carId) override;
    void ShowOver() override;
    void UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins,
                        int hightScore) override;
};
