/*
 * Shows the more-games panel and handles its close and exit buttons. ShowMoreSelfAd activates the
 * panel, hands the game source to the two-game view and sets whether the exit button is visible;
 * Update drives the view's rotation. Taps go to the view first, and those it does not take are
 * matched against close and exit. The ad-state callback is only passed on to the view with a tap:
 * the panel itself reports neither its opening nor its closing.
 */
#include "sdk/selfads/MoreSelfAdsPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "sdk/selfads/PanelWidgets.h"

namespace BriskSDK::SelfAds {

void MoreSelfAdsPanel::Awake() {
    engine::Transform* root = transform();
    m_Games.Bind(root, "MoreSelfAdsPanel");
    m_BtnExit = PanelWidgets::Find<engine::Button>(root, BtnExitPath);
    PanelWidgets::WireButtons(root, [this](std::string_view name) { OnClick(name); });
}

void MoreSelfAdsPanel::ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                      float refreshTime, bool isShowExitBrn) {
    m_ActionAdState = std::move(actionAdState);
    Show();
    m_Games.Open(std::move(getSelfAd), refreshTime, engine::Time::realtimeSinceStartup());
    // Set on each show in both directions, so the choice of an earlier show does not carry over.
    PanelWidgets::SetActive(m_BtnExit.get(), isShowExitBrn);
}

void MoreSelfAdsPanel::Show() {
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), true);
    }
    PanelWidgets::SetActive(gameObject(), true);
}

void MoreSelfAdsPanel::Hide() {
    m_Games.Close();
    // Also cancels a QuitAfterDelay that is still waiting; clearing m_Quitting with it lets a
    // later exit tap start a new one.
    StopAllCoroutines();
    m_Quitting = false;
    PanelWidgets::SetActive(gameObject(), false);
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), false);
    }
}

bool MoreSelfAdsPanel::shown() const {
    return gameObject()->activeInHierarchy();
}

// Looks at the button's own active flag, so it can be true while the panel itself is hidden.
bool MoreSelfAdsPanel::exitShown() const {
    engine::Button* exit = m_BtnExit.get();
    return exit != nullptr && exit->gameObject()->activeSelf();
}

void MoreSelfAdsPanel::Update() {
    m_Games.Step(engine::Time::realtimeSinceStartup());
}

void MoreSelfAdsPanel::OnClick(std::string_view name) {
    // A true result means the view has dealt with the tap, and the names below are not tried.
    if (m_Games.Click(name, m_ActionAdState)) {
        return;
    }
    if (name == BtnClose) {
        Hide();
    } else if (name == BtnExit && !m_Quitting) {
        // Further exit taps during the two-second wait are ignored, so a single quit routine runs.
        m_Quitting = true;
        if (engine::Camera* camera = engine::Camera::main()) {
            if (auto* listener = camera->GetComponent<engine::AudioListener>()) {
                listener->enabled(false);
            }
        }
        // Without a listener this engine still mixes from the origin: the master volume goes
        // to zero as well, so that the game is silent at once.
        engine::AudioListener::volume(0.0f);
        StartCoroutine(QuitAfterDelay(), "QuitAfterDelay");
    }
}

engine::Routine MoreSelfAdsPanel::QuitAfterDelay() {
    // Waits in real time, so a time scale of 0 cannot hold up the quit.
    co_await engine::WaitForSecondsRealtime{kQuitDelaySeconds};
    engine::Log::Info("SelfAds: leaving the game from the more-games panel");
    engine::Application::Quit();
}

}  // namespace BriskSDK::SelfAds
