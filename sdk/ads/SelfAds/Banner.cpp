/*
 * Runs the self-promotion banner as a chain unit, with the strip as its display. RequestAd queues
 * a loaded report, since there is nothing to fetch; Show creates the strip or reactivates the one
 * already made, and Hide deactivates it. The strip's states return through a queued callback to
 * OnPanelState, which turns them into the unit's opening and closing.
 */
#include "sdk/ads/SelfAds/Banner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/ads/SelfAds/SelfAdFullScreenUnit.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::Ad::SelfAds {

using ::BriskSDK::SelfAds::SdkSelfAds;
using ::BriskSDK::SelfAds::SelfAdsMgr;

Banner::Banner(int id, std::string adUnitId, bool isNpa, adnet::AdSize adSize,
               adnet::AdPosition adPosition)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_AdSize(adSize), m_AdPosition(adPosition) {}

SdkSelfAds::BannerSize Banner::PanelSize(adnet::AdSize size) {
    return size == adnet::AdSize::MediumRectangle ? SdkSelfAds::BannerSize::MediumRectangle
                                                  : SdkSelfAds::BannerSize::Banner;
}

SdkSelfAds::BannerPosition Banner::PanelPosition(adnet::AdPosition position) {
    switch (position) {
        case adnet::AdPosition::Bottom:
            return SdkSelfAds::BannerPosition::BOTTOM;
        case adnet::AdPosition::Center:
            return SdkSelfAds::BannerPosition::CENTER;
        default:
            return SdkSelfAds::BannerPosition::TOP;
    }
}

void Banner::RequestAd() {
    CreateAd();
    // Queued rather than called here, so the caller finishes its request before the loaded state
    // is raised.
    QueueWork([this] { Loaded(); });
}

void Banner::Loaded() {
    engine::Log::Info("AD: Banner AdLoaded, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdLoaded));
    HandleOnAdLoaded();
}

void Banner::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (SdkSelfAds* strip = m_SdkSelfAds.get()) {
        strip->gameObject()->SetActive(true);
        // Returning here keeps one strip per unit: its size, position and refresh time are fixed
        // when it is created.
        return;
    }
    SelfAdsMgr* mgr = SelfAdsMgr::Instance();
    // Without a manager nothing is created and m_SdkSelfAds stays null, so a later show tries
    // again.
    if (mgr == nullptr) {
        return;
    }
    // Null when the strip cannot be shown (ads removed, no canvas): the next show tries again.
    m_SdkSelfAds = mgr->ShowBannerSelfAdCanvas(
        [this, life = Lifeline()](Ad::AdState state) {
            QueueWork(life, [this, state] { OnPanelState(state); });
        },
        PanelPosition(m_AdPosition), PanelSize(m_AdSize), kRefreshTime);
}

void Banner::Hide() {
    AdBase::Hide();
    if (SdkSelfAds* strip = m_SdkSelfAds.get()) {
        strip->gameObject()->SetActive(false);
    }
}

void Banner::OnPanelState(Ad::AdState state) {
    // The strip's impression serves as the opening here; states other than these two are ignored.
    if (state == Ad::AdState::OnAdDidRecordImpression) {
        engine::Log::Info("AD: Banner AdOpened, Id:{}", Id());
        ReportStep(ToString(OnAdState::OnAdOpening));
        HandleOnAdOpening();
    } else if (state == Ad::AdState::OnAdClosed) {
        engine::Log::Info("AD: Banner AdClosed, Id:{}", Id());
        ReportStep(ToString(OnAdState::OnAdClosed));
        HandleOnAdClosed();
    }
}

}  // namespace BriskSDK::Ad::SelfAds
