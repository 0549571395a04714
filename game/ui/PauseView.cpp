/*
 * Sorts the pause screen's clicks into those the presenter handles and those the view settles
 * itself. Names in kButtons go out as events; names in kWindows open or close a window, and the
 * main card always moves the opposite way through CardUp. Leaving runs on its own path: an
 * interstitial, the loading overlay, a wait in real time and then the garage. The click sound
 * comes from the presenter for events and from the view for the rest.
 */
#include "game/ui/PauseView.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/ui/LoadingView.h"
#include "game/ui/PauseViewPresenter.h"
#include "game/ui/SceneLoads.h"
#include "game/ui/ScreenSound.h"
#include "legacy/bridge/Ads.h"
#include "legacy/bridge/SelfPromo.h"

namespace {

using Named = NamedEvent<PauseViewEvent>;

constexpr Named kButtons[] = {
    {"btnResume", PauseViewEvent::Resume},   {"btnYesRestart", PauseViewEvent::Restart},
    {"btnYesQuit", PauseViewEvent::Menu},    {"btnButton", PauseViewEvent::Button},
    {"btnTilt", PauseViewEvent::Tilt},       {"btnWheel", PauseViewEvent::Wheel},
    {"btnMirrors", PauseViewEvent::Mirrors}, {"btnSound", PauseViewEvent::Sound},
};

/// The windows on the panel, each with the control that opens it and the one that closes it.
struct Window {
    // The one key for a window: it goes to SetImageState for switching and to GetImage when Back
    // looks for an open one.
    std::string_view image;
    std::string_view open;
    std::string_view close;
};

constexpr Window kWindows[] = {
    {"imgRestart", "btnShowRestart", "btnNoRestart"},
    {"imgQuit", "", "btnNoQuit"},
    {"imgSet", "btnShowSet", "btnCloseSet"},
};

}  // namespace

bool PauseView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    const std::string& name = btn->name();
    // Events are tried first and end the call, so a name in kButtons is not compared with the
    // windows.
    if (const Named* e = FindEvent<PauseViewEvent>(kButtons, name)) {
        Send(e->event);
        return false;
    }
    // Leaves directly, without the "imgQuit" window, which ShowQuit opens.
    if (name == "btnShowQuit") {
        PlayClick();
        LeaveToGarage();
        return false;
    }
    // For example, "btnShowSet" shows "imgSet" and takes the card away; "btnCloseSet" hides it and
    // brings the card back.
    for (const Window& w : kWindows) {
        if (name == w.open) {
            OpenWindow(w.image);
            if (w.image == "imgSet") {
                Send(PauseViewEvent::ShowSet);  // it only clicks
            } else {
                PlayClick();
            }
        } else if (name == w.close) {
            CloseWindow(w.image);
            PlayClick();
        }
    }
    return false;
}

void PauseView::ShowPanel() {
    ViewMono::ShowPanel();
    // A window left open when the panel was last hidden is closed here, so each show starts on the
    // main card.
    for (const Window& w : kWindows) {
        SetImageState(w.image, false);
    }
    CardUp(true);
    if (!bShowedSelfAdIcon) {
        PlaceBanner();
    }
}

void PauseView::PlaceBanner() {
    // ShowPanel has already called CardUp(true), so the area is switched on by now. The flag is
    // set even if the area is not found, and later shows do not try again.
    bShowedSelfAdIcon = true;
    engine::GameObject* root = ViewObject.get();
    engine::Transform* area = root ? root->transform()->Find(kBannerArea) : nullptr;
    if (area) {
        SelfPromo::ShowCenterBanner(area, {0.5f, 0.5f, 0.5f}, 10.0f);
    }
}

void PauseView::CardUp(bool up) {
    if (engine::GameObject* main = Main.get()) {
        main->SetActive(up);
    }
    // The banner beside the card goes with it, so nothing shows through an open window.
    engine::GameObject* root = ViewObject.get();
    if (engine::Transform* banner = root ? root->transform()->Find(kBannerArea) : nullptr) {
        banner->gameObject()->SetActive(up);
    }
}

void PauseView::OpenWindow(std::string_view image) {
    SetImageState(image, true);
    CardUp(false);
}

void PauseView::CloseWindow(std::string_view image) {
    SetImageState(image, false);
    CardUp(true);
}

void PauseView::ShowQuit() {
    OpenWindow("imgQuit");
}

bool PauseView::Back() {
    for (const Window& w : kWindows) {
        const engine::Image* window = GetImage(w.image);
        // An image can keep its own active flag while the whole panel is hidden, hence the
        // PanelShown test; without it Back could report a window the player does not see.
        if (window && window->gameObject()->activeSelf() && PanelShown()) {
            CloseWindow(w.image);
            PlayClick();
            return true;
        }
    }
    return false;
}

void PauseView::MarkControl(engine::Image* chosen) {
    // Both pictures are needed, as the loop reads index 0 or 1; with fewer the marks stay as they
    // are.
    if (sprOnOff.size() < 2) {
        return;
    }
    for (engine::Image* image : {imgButton.get(), imgTilt.get(), imgWheel.get()}) {
        if (image) {
            // With imgTilt chosen, it gets sprOnOff[0] while imgButton and imgWheel get
            // sprOnOff[1].
            image->sprite(sprOnOff[image == chosen ? 0 : 1].get());
        }
    }
}

void PauseView::LeaveToGarage() {
    // The view may be gone when the advertisement calls back; then neither the overlay nor the
    // load starts.
    engine::Ref<PauseView> self(this);
    Ads::showAdMobInterstitial([self] {
        if (PauseView* view = self.get()) {
            if (LoadingView* loading = LoadingView::Instance.get()) {
                loading->Show();
            }
            view->StartCoroutine(view->DelayLeave(), "DelayLeave");
        }
    });
}

engine::Routine PauseView::DelayLeave() {
    // The pause has set the time scale to 0, so a wait in game time would not end.
    co_await engine::WaitForSecondsRealtime{kLeaveDelay};
    LoadGarage();
    GameManager::ExitMenu();
}
