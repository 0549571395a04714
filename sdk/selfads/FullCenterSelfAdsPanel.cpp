/*
 * Shows one promoted game at a time and replaces it on a real-time interval. ShowFullSelfAd stores
 * the callbacks, activates the panel, draws the first game and reports the impression; Update then
 * calls Draw whenever m_NextDraw is reached. Awake has to have bound the widgets and buttons for
 * the drawing and the taps to have any effect. The game drawn last stays in m_SelfAd1, which ties
 * a store tap to the game on screen.
 */
#include "sdk/selfads/FullCenterSelfAdsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/PanelWidgets.h"

namespace BriskSDK::SelfAds {

void FullCenterSelfAdsPanel::Awake() {
    using PanelWidgets::Require;
    engine::Transform* root = transform();
    m_Img = Require<engine::Image>(root, BtnGameImgPath,
                                   "SelfAds: No Bg Image In FullCenterSelfAdsPanel");
    m_Icon = Require<engine::Image>(root, BtnGameIconPath,
                                    "SelfAds: No Icon Image In FullCenterSelfAdsPanel");
    m_Name = Require<engine::Text>(root, BtnGameNamePath,
                                   "SelfAds: No Game Name Text In FullCenterSelfAdsPanel");
    // Taps arrive in OnClick by object name, so renaming a button object in the resource
    // disconnects it unless the constants in the header follow.
    PanelWidgets::WireButtons(root, [this](std::string_view name) { OnClick(name); });
}

void FullCenterSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                            float refreshTime) {
    m_ActionAdState = std::move(actionAdState);
    m_GetSelfAd = std::move(getSelfAd);
    m_RefreshTime = refreshTime;
    Show();
    Draw();
    Report(Ad::AdState::OnAdDidRecordImpression);
}

void FullCenterSelfAdsPanel::Show() {
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), true);
    }
    PanelWidgets::SetActive(gameObject(), true);
}

void FullCenterSelfAdsPanel::Hide() {
    // Without a source Update draws nothing more. m_SelfAd1 is left alone, so game() still gives
    // the last game after the close.
    m_GetSelfAd = nullptr;
    StopAllCoroutines();
    PanelWidgets::SetActive(gameObject(), false);
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), false);
    }
}

bool FullCenterSelfAdsPanel::shown() const {
    return gameObject()->activeInHierarchy();
}

void FullCenterSelfAdsPanel::Draw() {
    m_SelfAd1 = m_GetSelfAd ? m_GetSelfAd() : nullptr;
    // Counted from this draw, not from the previous due time: a draw at 100 s with a 10 s interval
    // sets 110, and one that comes late at 113 sets 123, so missed intervals are not made up.
    m_NextDraw = engine::Time::realtimeSinceStartup() + m_RefreshTime;
    const SelfAd* game = m_SelfAd1.get();
    PanelWidgets::ShowSprite(
        m_Img.get(), game != nullptr
                         ? game->GetSpriteImage(SelfAd::DefaultImage1)
                         : SelfAd::GetSprite(false, SelfAd::DefaultImage1, SelfAd::DefaultImage1));
    PanelWidgets::ShowSprite(
        m_Icon.get(), game != nullptr
                          ? game->GetSpriteIcon()
                          : SelfAd::GetSprite(false, SelfAd::DefaultIcon, SelfAd::DefaultIcon));
    PanelWidgets::ShowText(m_Name.get(), game != nullptr ? std::string_view(game->Name) : "");
}

void FullCenterSelfAdsPanel::Update() {
    if (m_GetSelfAd && engine::Time::realtimeSinceStartup() >= m_NextDraw) {
        Draw();
    }
}

void FullCenterSelfAdsPanel::OnClick(std::string_view name) {
    if (name == BtnClose) {
        // A second tap after the panel has closed must not report OnAdClosed twice.
        if (!shown()) {
            return;
        }
        // Hidden before the report, so that a callback which shows the panel again is not undone
        // by this close.
        Hide();
        Report(Ad::AdState::OnAdClosed);
    } else if (name == BtnGame1) {
        Report(Ad::AdState::OnAdClick);
        Tools::SdkTools::Download(m_SelfAd1 ? std::string_view(m_SelfAd1->Pacakge)
                                            : std::string_view{});
    }
}

void FullCenterSelfAdsPanel::Report(Ad::AdState state) const {
    if (m_ActionAdState) {
        // The callback may call ShowFullSelfAd, which assigns m_ActionAdState; running a copy
        // keeps the function alive until it returns.
        ActionAdState report = m_ActionAdState;
        report(state);
    }
}

}  // namespace BriskSDK::SelfAds
