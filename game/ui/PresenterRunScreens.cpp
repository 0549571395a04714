/*
 * Turns each request of the run into one call on a presenter or view of the driving scene. Panels
 * are shown and hidden through the presenter, while fuel, score, speed and gear go straight to the
 * view it holds. The Instance is looked up again on every call, so nothing here stores a pointer
 * that a scene change could leave behind.
 */
#include "game/ui/PresenterRunScreens.h"

#include "game/driving/GamePlay.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/OverViewPresenter.h"

namespace {

// Null when the presenter is absent or holds no view; callers test this one pointer to cover both
// cases.
GameView* DrivingView() {
    GameViewPresenter* p = GameViewPresenter::Instance.get();
    return p ? p->ViewComponent.get() : nullptr;
}

GameInfoView* InfoView() {
    GameInfoViewPresenter* p = GameInfoViewPresenter::Instance.get();
    return p ? p->ViewComponent.get() : nullptr;
}

}  // namespace

void PresenterRunScreens::ShowGameView(bool show) {
    if (GameViewPresenter* p = GameViewPresenter::Instance.get()) {
        show ? p->ShowPanel() : p->HidePanel();
    }
}

void PresenterRunScreens::ShowBroken(bool show) {
    if (GameViewPresenter* p = GameViewPresenter::Instance.get()) {
        p->ShowBroken(show);
    }
}

void PresenterRunScreens::UpdateImgFull(float fuel) {
    if (GameView* v = DrivingView()) {
        v->UpdateImgFull(fuel);
    }
}

void PresenterRunScreens::ShowGameInfo(bool show) {
    if (GameInfoViewPresenter* p = GameInfoViewPresenter::Instance.get()) {
        show ? p->ShowPanel() : p->HidePanel();
    }
}

void PresenterRunScreens::GameInfoScore(int score) {
    if (GameInfoView* v = InfoView()) {
        v->Score(score);
    }
}

void PresenterRunScreens::GameInfoSpeed(float speed) {
    if (GameInfoView* v = InfoView()) {
        v->CurrentSpeed(speed);
    }
}

void PresenterRunScreens::GameInfoGear(int gear) {
    if (GameInfoView* v = InfoView()) {
        v->Gear(gear);
    }
}

engine::Ref<engine::Sprite> PresenterRunScreens::CarPicture(int carId) {
    GamePlay* play = GamePlay::Instance.get();
    // Ids run from 0 to size - 1: with 4 sprites, 3 returns the last one, and 4 or -1 returns
    // null. The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!play || carId < 0 || carId >= static_cast<int>(play->sprites.size())) {
        return nullptr;
    }
    return play->sprites[static_cast<size_t>(carId)];
}

void PresenterRunScreens::ShowOver() {
    if (OverViewPresenter* p = OverViewPresenter::Instance.get()) {
        p->ShowPanel();
    }
}

void PresenterRunScreens::UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins,
                                         int hightScore) {
    if (OverViewPresenter* p = OverViewPresenter::Instance.get()) {
        p->UpdateOverInfo(std::move(sp), score, coins, hightScore);
    }
}
