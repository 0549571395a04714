// GameInfoViewPresenter: the driving information display's presenter, reached through Instance;
// the game manager sets score, speed and gear through its view.
#pragma once

#include "game/ui/GameInfoView.h"
#include "game/ui/ViewPresenterMono.h"

class GameInfoViewPresenter : public ViewPresenterMono<GameInfoViewPresenter, GameInfoView> {
public:
    /// Shows the display with the driving screen when the driving scene starts.
    void InitPanel() override;
    void UpdateScore(int score);
    void UpdateCurrentSpeed(float speed);
    void UpdateGear(int gear);
};
