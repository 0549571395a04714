/*
 * Forwards each control to the input component or the game manager, looked up afresh on every call
 * so that no pointer is kept from one scene to the next.
 */
#include "game/ui/DrivingControls.h"

#include "game/core/GameMgr.h"
#include "game/driving/InputSystem.h"

// The pause screen is built beside this screen; until its presenter is in the tree, Pause keeps
// driving.
#if __has_include("game/ui/PauseViewPresenter.h")
#include "game/ui/PauseViewPresenter.h"
#define LR_HAVE_PAUSE_SCREEN 1
#endif

namespace {

InputSystem* Input() {
    return InputSystem::inputSystem.get();
}

}  // namespace

void PressThrottle(bool pressed) {
    if (InputSystem* input = Input()) {
        input->Accel(pressed);
    }
}

void PressBrake(bool pressed) {
    if (InputSystem* input = Input()) {
        input->Brake(pressed);
    }
}

// Each arrow has its own flag, so letting go of one leaves the other held.
void PressSteer(bool left, bool pressed) {
    if (InputSystem* input = Input()) {
        (left ? input->left : input->right) = pressed;
    }
}

void ToggleReversing() {
    if (InputSystem* input = Input()) {
        input->ToggleReversing();
    }
}

void PressBoost(bool pressed) {
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->useFull = pressed;
        mgr->CarFull(pressed);
    }
}

// Two conditions have to hold: the pause header was found at build time and a presenter exists
// now. Otherwise ShowPauseScreen does nothing.
bool HasPauseScreen() {
#ifdef LR_HAVE_PAUSE_SCREEN
    return PauseViewPresenter::Instance.get() != nullptr;
#else
    return false;
#endif
}

void ShowPauseScreen() {
#ifdef LR_HAVE_PAUSE_SCREEN
    if (PauseViewPresenter* pause = PauseViewPresenter::Instance.get()) {
        pause->ShowPanel();
    }
#endif
}
