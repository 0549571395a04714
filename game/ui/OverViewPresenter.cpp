/*
 * Runs the over screen from the crash to the way out. ShowPanel brings up the crash banner and
 * stops time; from there Free requests the video and hides the screen, Cancel moves on to the
 * game-over banner, and Restart and Menu both load scene 0. UpdateOverInfo fills in the result
 * separately from ShowPanel, so whoever opens the screen must call both.
 */
#include "game/ui/OverViewPresenter.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "legacy/bridge/SelfPromo.h"

namespace {

// The stored best score, not the score of the run just ended, goes with the achievement and
// leaderboard requests; it is 0 while there is no PlayerManager.
int BestScore() {
    return PlayerManager::Instance ? PlayerManager::Instance->player.tScore : 0;
}

}  // namespace

void OverViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void OverViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    OverView* view = GetView();
    // Without a view the method ends before the freeze, so time is not stopped here.
    if (!view) {
        return;
    }
    view->SetImageState("imgCrashed", true);
    engine::Time::timeScale(0.0f);
    if (!view->bShowedSelfAdIcon) {
        PlaceSelfAdIcon(*view);
    }
}

void OverViewPresenter::PlaceSelfAdIcon(OverView& view) {
    // Set before the panel is checked, so later shows do not try to place the icon again.
    view.bShowedSelfAdIcon = true;
    if (engine::GameObject* panel = view.ViewObject.get()) {
        SelfPromo::ShowIcon(SelfPromo::Corner::BottomLeft, {163.0f, 225.0f}, panel->transform(),
                            {1.0f, 1.0f, 1.0f}, 10.0f);
    }
}

void OverViewPresenter::UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins,
                                       int hightScore) {
    OverView* view = GetView();
    if (!view) {
        return;
    }
    // Without a picture of the car the frame keeps what the scene put there (the title logo)
    // rather than turning into a blank plate.
    engine::Image* car = view->GetImage("imgCar");
    // Only the picture depends on the image and the sprite; the three texts below are written
    // either way.
    if (car && sp) {
        car->sprite(sp.get());
    }
    view->UpdateText("txtScore", score);
    view->UpdateText("txtCoins", coins);
    view->UpdateText("txtHightScore", hightScore);
}

void OverViewPresenter::WatchVideo() {
    // Takes the route of a real press, through the event's name and back, so button and binding
    // share the one Free case.
    Execute(EnumText(OverViewEvent::Free), {});
}

void OverViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<OverViewEvent> event = ParseEnum<OverViewEvent>(vv);
    if (!event) {
        return;
    }
    switch (*event) {
        case OverViewEvent::Restart:
        case OverViewEvent::Menu:
            engine::SceneManager::LoadScene(0);
            GameManager::ExitMenu();
            break;
        case OverViewEvent::Achievement:
            GameManager::ShowAchievementsRequested(BestScore());
            break;
        case OverViewEvent::Free:
            // The reward continues the run (GameInterfaceImp); the screen goes at once.
            GameManager::GetFreeCoint();
            HidePanel();
            break;
        case OverViewEvent::Cancel:
            if (OverView* view = GetView()) {
                // Only the banners change places: the panel stays up and the time scale is not
                // touched.
                view->SetImageState("imgCrashed", false);
                view->SetImageState("imgOver", true);
            }
            break;
        case OverViewEvent::Rank:
            GameManager::ShowLeaderboardsRequested(BestScore(), 1);
            break;
    }
}
