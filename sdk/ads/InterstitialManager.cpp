/*
 * Builds the interstitial chain from the configured unit ids and turns each show request into one
 * run of the game's continuation. ShowInterstitial first applies the cooldown, then parks the
 * continuation in m_ShowNextAction, raises the loading overlay and starts the show. Unit states
 * come back through AdStateHandlerInterstitial, which either starts the cooldown or hides the
 * overlay and calls ShowNext; the overlay's callback also ends in ShowNext. Whichever comes first
 * takes the continuation, and later ones find nothing to run.
 */
#include "sdk/ads/InterstitialManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/SelfAds/InterstitialCenter.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/SdkLoading.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;
using Config::SDKConfig;

void LogFactory(int id, const std::string& adId) {
    engine::Log::Info("AD: Interstitial, AdId:{}, AdUnitId: {}", id, adId);
}

}  // namespace

InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    const SDKConfig& config = SDKConfig::Instance();
    // Both factories ignore the size and position they are handed; the last arguments only fill
    // the shared signature.
    BuildChain(
        {config.InterstitialAdID1(), config.InterstitialAdID2(), config.InterstitialAdID3()},
        [](int id, const std::string& adId, adnet::AdSize,
           adnet::AdPosition) -> std::unique_ptr<IAd> {
            LogFactory(id, adId);
            return std::make_unique<Interstitial>(id, adId, false);
        },
        config.SelfAds_InterstitialAdID(),
        [](int id, const std::string& adId, adnet::AdSize,
           adnet::AdPosition) -> std::unique_ptr<IAd> {
            LogFactory(id, adId);
            return std::make_unique<SelfAds::InterstitialCenter>(id, adId, false);
        },
        adnet::AdSize{}, adnet::AdPosition::Top, isNpa);
}

InterstitialManager::~InterstitialManager() = default;

void InterstitialManager::ShowInterstitial(const std::string& adPos, Action showNextAction,
                                           bool isNoFillShowSelfAd) {
    Analytics::Event({EventType::AD, "Interstitial", BriskSDK::AdState::TriggerShow, adPos}, {2});
    const float now = Now();
    engine::Log::Info("AD: RealtimeSinceStartup: {}", now);
    // With the default 10 seconds, an ad shown at 100 blocks a request at 105 (5 < 10) but not one
    // at 110 (10 is not below 10); test mode skips the wait.
    if (!SDKConfig::Instance().IsTest() &&
        static_cast<double>(now) - m_PreShowInterstitialTime < m_ShowInterstitialCDTime) {
        engine::Log::Info("AD: ShowInterstitial at CD time {}", m_ShowInterstitialCDTime);
        Analytics::Event({EventType::AD, "Interstitial", BriskSDK::AdState::Show,
                          fmt::format("AtCDtime_{}", m_ShowInterstitialCDTime), adPos},
                         {3});
        if (showNextAction) {
            showNextAction();
        }
        return;
    }
    // Stored before ShowAd, so a state reported during that call already finds it.
    m_ShowNextAction = std::move(showNextAction);
    // Should the ad neither open nor fail, the overlay's time-out still lets the game go on.
    std::weak_ptr<int> alive = m_Alive;
    SdkLoading::Show("", kLoadingSeconds, [this, alive] {
        if (alive.lock()) {
            ShowNext();
        }
    });
    ShowAd([this](Ad::AdState state, IAd* ad) { AdStateHandlerInterstitial(state, ad); }, adPos,
           isNoFillShowSelfAd);
    if (isNoFillShowSelfAd && CurShowedAd() == nullptr) {
        // Shown whether or not it has loaded: the panel needs no network.
        ShowDirectly(GetSelfAdsAd(SDKConfig::Instance().SelfAds_InterstitialAdID()));
    }
}

void InterstitialManager::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
    switch (adState) {
        case Ad::AdState::OnNoAdLoaded:
        case Ad::AdState::OnAdFailedToLoad:
        case Ad::AdState::OnAdFailedShow:
        case Ad::AdState::OnAdOpening:
        case Ad::AdState::OnAdDidRecordImpression:
        case Ad::AdState::OnAdClosed:
        case Ad::AdState::OnRemoveAds:
            // One ad can pass through several of these states; after the first, ShowNext has
            // nothing left to run.
            SdkLoading::Hide();
            ShowNext();
            break;
        case Ad::AdState::OnAdShow:
            m_PreShowInterstitialTime = Now();
            break;
        default:
            break;
    }
}

void InterstitialManager::ShowNext() {
    // Moved out and cleared before the call, because a moved-from function has no guaranteed value
    // and the continuation may itself request another interstitial, whose action must not be wiped
    // afterwards.
    if (Action next = std::move(m_ShowNextAction)) {
        m_ShowNextAction = nullptr;
        next();
    }
}

}  // namespace BriskSDK::Ad
