/*
 * Polls for Escape each frame and offers the press to one candidate after another, from what lies
 * on top down to the menu. GoBack ends at the first one that takes it, so the order of its checks
 * decides which screen reacts. Screens are found through their presenters' Instance and count only
 * while their panel is shown; the selection and result screens are then left by sending their
 * presenter an event through Execute.
 */
#include "game/ui/BackKey.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/MenuViewPresenter.h"
#include "game/ui/OverViewPresenter.h"
#include "game/ui/PauseViewPresenter.h"
#include "game/ui/SetViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"

namespace {

/// The buttons the desktop key bindings press for Escape (assets/Input/KeyBindings.json).
constexpr std::string_view kBoundToEscape[] = {"btnCloseAd", "btnPause", "btnResume"};
/// The close button of the SDK's self-promotion panels, which lie over every screen.
constexpr std::string_view kPanelClose = "BtnClose";

// Only the presence of a button matters here; the position LocateButton writes to `at` is not
// used.
bool BindingsAnswer() {
    auto* ui = engine::World::Current().GetService<engine::UiSystem>();
    engine::Vector2 at;
    for (std::string_view name : kBoundToEscape) {
        if (ui && ui->LocateButton(name, at)) {
            return true;
        }
    }
    return false;
}

bool ClosePanel() {
    engine::GameObject* close = engine::GameObject::Find(kPanelClose);
    engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        return false;
    }
    button->Press();
    return true;
}

/// The presenter of a screen that is up, or null.
template <typename Presenter>
Presenter* Shown() {
    Presenter* p = Presenter::Instance.get();
    auto* view = p ? p->GetView() : nullptr;
    return view && view->PanelShown() ? p : nullptr;
}

template <typename Presenter, typename Event>
bool Press(Event event) {
    Presenter* p = Shown<Presenter>();
    if (p) {
        p->Execute(EnumText(event), {});
    }
    return p != nullptr;
}

// While `imgCrashed` is active the press sends Cancel, otherwise Menu, so the offer is answered
// before the screen is left.
bool LeaveOverScreen() {
    OverViewPresenter* over = Shown<OverViewPresenter>();
    if (!over) {
        return false;
    }
    const engine::Image* offer = over->GetView()->GetImage("imgCrashed");
    const bool offering = offer && offer->gameObject()->activeSelf();
    over->Execute(EnumText(offering ? OverViewEvent::Cancel : OverViewEvent::Menu), {});
    return true;
}

bool AskToQuit() {
    ShareViewPresenter* quit = ShareViewPresenter::Instance.get();
    if (!Shown<MenuViewPresenter>() || !quit) {
        return false;
    }
    quit->ShowPanel();
    return true;
}

}  // namespace

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        GoBack();
    }
}

bool BackKey::GoBack() {
    // The key bindings press these buttons on the same Escape, so going on from here would let one
    // press act twice.
    if (BindingsAnswer()) {
        return false;
    }
    if (ClosePanel()) {
        return true;
    }
    if (LoadingView* loading = LoadingView::Instance.get()) {
        if (loading->LoadingViewObj && loading->LoadingViewObj->activeSelf()) {
            return true;  // on its way to another scene
        }
    }
    if (ShareViewPresenter* quit = Shown<ShareViewPresenter>()) {
        quit->HidePanel();
        return true;
    }
    // A settings view whose Back returns false lets the press go on to the screen beneath, while a
    // shown pause view ends the search either way.
    if (SetViewPresenter* set = SetViewPresenter::Instance.get(); set && set->GetView()) {
        if (set->GetView()->Back()) {
            return true;
        }
    }
    if (PauseViewPresenter* pause = Shown<PauseViewPresenter>()) {
        return pause->GetView()->Back();
    }
    // The chain stops at the first true, so at most one screen gets an event; AskToQuit comes last
    // and needs the menu to be up.
    return Press<LevelViewPresenter>(LevelViewEvent::Back) ||
           Press<CarsViewPresenter>(CarsViewEvent::Back) || LeaveOverScreen() ||
           Press<FailViewPresenter>(FailViewEvent::Menu) ||
           Press<SuccessViewPresenter>(SuccessViewEvent::Menu) || AskToQuit();
}
