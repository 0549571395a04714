/*
 * Freezes the run while the pause screen is up and applies the settings chosen there. Each control
 * choice goes through Choose, which marks the picture, sets the car's wheelControl, stores the
 * type and has the input system switch. ShowPanel sends the stored type down the same path, so the
 * marks, the car and the input agree with the preference from the start. Resume undoes the pause;
 * Restart and Menu leave the running scene.
 */
#include "game/ui/PauseViewPresenter.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GamePrefs.h"
#include "game/core/SetManager.h"
#include "game/driving/InputSystem.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/SceneLoads.h"
#include "game/ui/SetViewPresenter.h"

void PauseViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void PauseViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->GameState(GameState::PAUSE);
    }
    // Stopped after the panel is shown; ResumeGame is the method here that sets it back to 1.
    engine::Time::timeScale(0.0f);
    SetDefController();
    SetMirrorsAndSound();
}

void PauseViewPresenter::SetDefController() {
    // The stored numbers are 0 tilt, 1 buttons and 2 wheel, unlike the values of PauseViewEvent.
    // With nothing stored the default 0 picks tilt; an unknown number changes nothing.
    switch (GamePrefs::GetInt(kControlType, 0)) {
        case 0:
            SetTiltController();
            break;
        case 1:
            SetButtonController();
            break;
        case 2:
            SetWheelController();
            break;
        default:
            break;
    }
}

// Each part is optional: without a view or a car the choice is still stored and passed to the
// input system.
void PauseViewPresenter::Choose(engine::Image* image, bool wheelControl, int type) {
    if (PauseView* view = GetView()) {
        view->MarkControl(image);
    }
    if (GameMgr* mgr = GameMgr::Instance) {
        if (LineCarControl* car = mgr->lineCarControl.get()) {
            car->wheelControl = wheelControl;
        }
    }
    SetController(type);
}

void PauseViewPresenter::SetButtonController() {
    PauseView* view = GetView();
    // Buttons set wheelControl to true just as the wheel does; only tilt sets it to false. The
    // type, 1 here and 2 there, tells the two apart.
    Choose(view ? view->imgButton.get() : nullptr, true, 1);
}

void PauseViewPresenter::SetTiltController() {
    PauseView* view = GetView();
    Choose(view ? view->imgTilt.get() : nullptr, false, 0);
}

void PauseViewPresenter::SetWheelController() {
    PauseView* view = GetView();
    Choose(view ? view->imgWheel.get() : nullptr, true, 2);
}

void PauseViewPresenter::SetController(int ty) {
    // Written before SwitchController, which takes no argument, so the preference already holds
    // the new type when the switch runs.
    GamePrefs::SetInt(kControlType, ty);
    if (InputSystem* input = InputSystem::inputSystem.get()) {
        input->SwitchController();
    }
}

void PauseViewPresenter::SetMirrorsAndSound() {
    PauseView* view = GetView();
    const SetManager* settings = SetManager::Instance;
    if (!view || !settings) {
        return;
    }
    // SoundMute is the reverse of the label: muted gives OnOffText(false), while the mirrors'
    // value is used as it stands.
    view->UpdateText("txtSound", OnOffText(!settings->SoundMute()));
    view->UpdateText("txtMirrors", OnOffText(settings->UseMirrors()));
}

void PauseViewPresenter::ResumeGame() {
    HidePanel();
    // The driving display returns before time runs again; without a display the game still
    // resumes.
    if (GameViewPresenter* hud = GameViewPresenter::Instance.get()) {
        hud->ShowPanel();
    }
    engine::Time::timeScale(1.0f);
}

void PauseViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<PauseViewEvent> event = ParseEnum<PauseViewEvent>(vv);
    if (!event) {
        return;
    }
    SetManager* settings = SetManager::Instance;
    switch (*event) {
        case PauseViewEvent::Restart:
            ReloadActiveScene();
            break;
        case PauseViewEvent::Menu:
            LoadGarage();
            GameManager::ExitMenu();
            break;
        case PauseViewEvent::Resume:
            ResumeGame();
            break;
        case PauseViewEvent::Button:
            SetButtonController();
            break;
        case PauseViewEvent::Tilt:
            SetTiltController();
            break;
        case PauseViewEvent::Wheel:
            SetWheelController();
            break;
        case PauseViewEvent::Mirrors:
            if (settings) {
                // The first call flips the value, say from false to true, and the second passes on
                // the value read back, true.
                settings->UseMirrors(!settings->UseMirrors());
                settings->SetUseMirrors(settings->UseMirrors());
            }
            SetMirrorsAndSound();
            break;
        case PauseViewEvent::Sound:
            if (settings) {
                // The labels are rewritten after the flip, so the text shows the new state;
                // without a SetManager both steps do nothing.
                settings->SoundMute(!settings->SoundMute());
            }
            SetMirrorsAndSound();
            break;
        // The view has already opened the window, so all that remains is the click sound below.
        case PauseViewEvent::ShowSet:
            break;
    }
    PlayClick();
}
