/*
 * Starts play whenever the driving screen is shown and turns the view's events into actions.
 * Execute receives an event as text with an argument, parses both, and either passes a held
 * control on or carries out a click. In the other direction, the update methods forward values to
 * the view and do nothing when there is none.
 */
#include "game/ui/GameViewPresenter.h"

#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/ui/DrivingControls.h"

namespace {

constexpr std::string_view kHornSound = "Car_Horn2";

}  // namespace

void GameViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    // Goes through this class's own ShowPanel, so initialising the screen also sets the play
    // state, time scale and caption.
    ShowPanel();
}

void GameViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->GameState(GameState::PLAY);
    }
    // Set at each showing, so a time scale changed while another screen was up does not carry over
    // into driving.
    engine::Time::timeScale(1.0f);
    if (PlayerManager* players = PlayerManager::Instance) {
        UpdateMissonNum(players->player.curLevel);
    }
}

void GameViewPresenter::ShowBroken(bool show) {
    if (GameView* view = GetView()) {
        view->Showbroken(show);
    }
}

void GameViewPresenter::UpdateFull(float f) {
    if (GameView* view = GetView()) {
        view->UpdateImgFull(f);
    }
}

void GameViewPresenter::UpdateMissonNum(int num) {
    if (GameView* view = GetView()) {
        view->SetMissonNumber(num);
    }
}

void GameViewPresenter::Execute(std::string_view vv, const ViewArg& o) {
    const std::optional<GameViewEvent> event = ParseEnum<GameViewEvent>(vv);
    if (!event) {
        return;
    }
    // An argument that is missing or not a boolean reads as false, which a held control takes as a
    // release. Click events carry no boolean and ignore this value.
    const bool pressed = o.ReadBool().value_or(false);
    switch (*event) {
        case GameViewEvent::Throttle:
            // The held controls, reverse and the horn return from the switch and so skip the click
            // sound at the end; the cases that break reach it.
            PressThrottle(pressed);
            return;
        case GameViewEvent::Full:
            PressBoost(pressed);
            return;
        case GameViewEvent::Brake:
            PressBrake(pressed);
            return;
        case GameViewEvent::ToggleReversing:
            ToggleReversing();
            return;
        case GameViewEvent::Left:
            PressSteer(true, pressed);
            return;
        case GameViewEvent::Right:
            PressSteer(false, pressed);
            return;
        case GameViewEvent::Horn:
            PlayScreenSound(kHornSound);
            return;
        case GameViewEvent::Pause:
            // A scene without a pause screen keeps driving rather than losing its controls.
            if (HasPauseScreen()) {
                // The driving screen is put away before the pause screen comes up.
                HidePanel();
                ShowPauseScreen();
            }
            break;
        case GameViewEvent::Retry:
            if (GameMgr* mgr = GameMgr::Instance) {
                mgr->Retry();
            }
            break;
        case GameViewEvent::NextCam:
            // An argument that names no camera leaves the markers as they were, though the click
            // still sounds.
            if (std::optional<CameraType> camera = o.ReadEnum<CameraType>()) {
                if (GameView* view = GetView()) {
                    view->SetCamState(*camera);
                }
            }
            break;
    }
    PlayClick();
}
