/*
 * Builds a banner slot's chain and handles its show requests. The constructor hands BuildChain two
 * factories, one for network banners and one for the self-promotion banner. ShowBanner shows
 * through the chain first, then looks at which unit ended up showing; if it is the self-promotion
 * banner, a time gate decides whether the chain is requested again from its first unit.
 */
#include "sdk/ads/BannerManagerBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/SelfAds/Banner.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;

void LogFactory(int id, const std::string& adId) {
    engine::Log::Info("AD: Banner, AdId:{}, AdUnitId: {}", id, adId);
}

}  // namespace

BannerManagerBase::BannerManagerBase(bool isLoadedShow, adnet::AdSize bannerSize,
                                     adnet::AdPosition adPosition, bool isLoadAdAtClose, bool isNpa,
                                     const std::vector<std::string>& networkIds)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    // Both factories share one signature and capture nothing, so they hold no reference to this
    // constructor's arguments.
    NewAd2 network = [](int id, const std::string& adId, adnet::AdSize size,
                        adnet::AdPosition position) -> std::unique_ptr<IAd> {
        LogFactory(id, adId);
        return std::make_unique<Banner>(id, adId, false, size, position);
    };
    NewAd2 self = [](int id, const std::string& adId, adnet::AdSize size,
                     adnet::AdPosition position) -> std::unique_ptr<IAd> {
        LogFactory(id, adId);
        return std::make_unique<SelfAds::Banner>(id, adId, false, size, position);
    };
    BuildChain(networkIds, network, Config::SDKConfig::Instance().SelfAds_BannerID(), self,
               bannerSize, adPosition, isNpa);
}

void BannerManagerBase::ShowBanner(const std::string& adPos) {
    Analytics::Event({EventType::AD, "Banner", BriskSDK::AdState::TriggerShow, adPos}, {2});
    engine::Log::Info("AD: Banner, RealtimeSinceStartup: {}", Now());
    ShowAd(nullptr, adPos, true);
    IAd* shown = CurShowedAd();
    // The self-promotion banner is recognised by its unit identifier, not by its type; with
    // nothing showing or a network banner showing, no reload is due.
    if (shown == nullptr || shown->AdUnitId() != Config::SDKConfig::Instance().SelfAds_BannerID()) {
        return;
    }
    const float now = Now();
    // With the default 30 seconds and a last reload at 100, a call at 120 gives 20 and is refused,
    // while one at 130 gives exactly 30 and passes. The time is stored before the request, so the
    // wait counts from the attempt, whatever its result.
    if (static_cast<double>(now) - m_PreLoadBannerTime >= m_LoadBannerCDTime) {
        m_PreLoadBannerTime = now;
        engine::Log::Info("AD: Banner, RequestAd Reason Showed Banner Is Self Ad");
        Analytics::Event(
            {EventType::AD, "Banner", BriskSDK::AdState::RequestAd, "ReasonSelfAds", adPos}, {3});
        // A network banner that loads then takes the self-promotion banner's place.
        RequestAd(FirstAd());
    } else {
        // The stored time is left alone here, so frequent show requests do not prolong the wait.
        engine::Log::Info("AD: Banner, LoadBanner at CD time {}", m_LoadBannerCDTime);
        Analytics::Event({EventType::AD, "Banner", BriskSDK::AdState::RequestAd,
                          fmt::format("AtCDtime_{}", m_LoadBannerCDTime), adPos},
                         {3});
    }
}

}  // namespace BriskSDK::Ad
