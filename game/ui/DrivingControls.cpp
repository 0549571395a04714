#include "game/ui/DrivingControls.h"

#include "game/core/GameMgr.h"

// The input component and the pause screen are built beside this screen; until their headers
// are in the tree the controls that need them do nothing.
#if __has_include("game/driving/InputSystem.h")
#include "game/driving/InputSystem.h"
#define LR_HAVE_INPUT_SYSTEM 1
#endif
#if __has_include("game/ui/PauseViewPresenter.h")
#include "game/ui/PauseViewPresenter.h"
#define LR_HAVE_PAUSE_SCREEN 1
#endif

namespace {

#ifdef LR_HAVE_INPUT_SYSTEM
InputSystem* Input() {
    return InputSystem::inputSystem.get();
}
#endif

}  // namespace

void PressThrottle(bool pressed) {
#ifdef LR_HAVE_INPUT_SYSTEM
    if (InputSystem* input = Input()) {
        input->Accel(pressed);
    }
#else
    (void)pressed;
#endif
}

void PressBrake(bool pressed) {
#ifdef LR_HAVE_INPUT_SYSTEM
    if (InputSystem* input = Input()) {
        input->Brake(pressed);
    }
#else
    (void)pressed;
#endif
}

void PressSteer(bool left, bool pressed) {
#ifdef LR_HAVE_INPUT_SYSTEM
    if (InputSystem* input = Input()) {
        (left ? input->left : input->right) = pressed;
    }
#else
    (void)left;
    (void)pressed;
#endif
}

void ToggleReversing() {
#ifdef LR_HAVE_INPUT_SYSTEM
    if (InputSystem* input = Input()) {
        input->ToggleReversing();
    }
#endif
}

void PressBoost(bool pressed) {
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->useFull = pressed;
        mgr->CarFull(pressed);
    }
}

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
