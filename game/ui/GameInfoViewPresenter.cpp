/*
 * Puts the information display up as soon as it initialises and passes score, speed and gear on to
 * the view. While there is no view a value is dropped, not stored for later.
 */
#include "game/ui/GameInfoViewPresenter.h"

void GameInfoViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    ShowPanel();
}

void GameInfoViewPresenter::UpdateScore(int score) {
    if (GameInfoView* view = GetView()) {
        view->Score(score);
    }
}

void GameInfoViewPresenter::UpdateCurrentSpeed(float speed) {
    if (GameInfoView* view = GetView()) {
        view->CurrentSpeed(speed);
    }
}

void GameInfoViewPresenter::UpdateGear(int gear) {
    if (GameInfoView* view = GetView()) {
        view->Gear(gear);
    }
}
