/*
 * Starts the menu with time running and one promotion banner, and translates its buttons into
 * events for the presenter.
 */
#include "game/ui/MenuView.h"

#include "engine/core/Time.h"
#include "game/ui/MenuViewPresenter.h"
#include "legacy/bridge/SelfPromo.h"

namespace {

constexpr NamedEvent<MenuViewEvent> kButtons[] = {
    {"btnMore", MenuViewEvent::MoreGame},
    {"btnPlay", MenuViewEvent::Play},
    {"btnExit", MenuViewEvent::Exit},
    {"btnLeft", MenuViewEvent::Game},
};

}  // namespace

void MenuView::InitPanel() {
    ViewMono::InitPanel();
    // The pause and over screens set the time scale to 0; this puts it back to 1.
    engine::Time::timeScale(1.0f);
    if (!bShowedSelfAdIcon) {
        // Set before the root is checked, so the banner is attempted once per view.
        bShowedSelfAdIcon = true;
        if (engine::GameObject* root = ViewObject.get()) {
            SelfPromo::ShowCenterBanner(root->transform(), {0.5f, 0.5f, 0.5f}, 10.0f);
        }
    }
}

bool MenuView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const auto* e = FindEvent<MenuViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}
