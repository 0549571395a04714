// GameViewPresenter: the driving screen's presenter, reached through Instance. Showing the screen
// starts play (state PLAY, time running, the mission caption); it hands the pedals, arrows,
// boost and reverse to the car's input, pauses, retries, marks the chosen camera, sounds the
// horn, and shows the boost gauge and the broken-windscreen overlay.
#pragma once

#include "game/ui/GameView.h"
#include "game/ui/ViewPresenterMono.h"

class GameViewPresenter : public ViewPresenterMono<GameViewPresenter, GameView> {
public:
    /// Shows the screen: the driving screen is up when the driving scene starts.
    void InitPanel() override;
    /// Shows the screen, sets PLAY and time scale 1, and captions the player's current level.
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    /// Switches the broken-windscreen overlay on or off.
    void ShowBroken(bool show);
    /// The boost gauge shows `f` seconds of reserve.
    void UpdateFull(float f);
    void UpdateMissonNum(int num);
};
