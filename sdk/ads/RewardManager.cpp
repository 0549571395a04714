/*
 * Builds the rewarded chain and settles each show request as a reward, a cancel or neither.
 * ShowReward stores both actions, resets the per-request flags and raises the overlay before
 * ShowAd; AdStateHandlerReward then opens an ad that loads while the player waits, runs the reward
 * action or passes a close to Closed. LoadingTimedOut ends the wait for the network and turns to
 * the self-promotion unit. m_Alive guards the deferred callbacks against a destroyed manager, and
 * m_Request ties a deferred close to its own request.
 */
#include "sdk/ads/RewardManager.h"

#include "engine/core/Log.h"
#include "sdk/ads/Reward.h"
#include "sdk/ads/SelfAds/Reward.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/SdkLoading.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"

namespace BriskSDK::Ad {
namespace {

using Config::SDKConfig;

void LogFactory(int id, const std::string& adId) {
    engine::Log::Info("AD: Reward, AdId:{}, AdUnitId: {}", id, adId);
}

}  // namespace

RewardManager::RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    const SDKConfig& config = SDKConfig::Instance();
    BuildChain(
        {config.RewardedAdID1(), config.RewardedAdID2(), config.RewardedAdID3()},
        [](int id, const std::string& adId, adnet::AdSize,
           adnet::AdPosition) -> std::unique_ptr<IAd> {
            LogFactory(id, adId);
            return std::make_unique<Reward>(id, adId, false);
        },
        config.SelfAds_RewardedAdID(),
        [](int id, const std::string& adId, adnet::AdSize,
           adnet::AdPosition) -> std::unique_ptr<IAd> {
            LogFactory(id, adId);
            return std::make_unique<SelfAds::Reward>(id, adId, false);
        },
        adnet::AdSize{}, adnet::AdPosition::Top, isNpa);
}

RewardManager::~RewardManager() = default;

void RewardManager::ShowReward(Action rewardAction, const std::string& adPos, Action cancelAction,
                               std::string timeOutTips) {
    m_RewardAction = std::move(rewardAction);
    m_CancelAction = std::move(cancelAction);
    m_Rewarded = false;
    m_IsLoadingTimeOut = false;
    // A close still waiting in the update queue from the previous request no longer matches and is
    // dropped.
    ++m_Request;
    std::weak_ptr<int> alive = m_Alive;
    SdkLoading::Show(std::move(timeOutTips), kLoadingSeconds, [this, alive] {
        if (alive.lock()) {
            LoadingTimedOut();
        }
    });
    ShowAd([this](Ad::AdState state, IAd* ad) { AdStateHandlerReward(state, ad); }, adPos, true);
}

void RewardManager::LoadingTimedOut() {
    // From here on an ad that loads is no longer opened by the state handler, even when no
    // self-promotion unit is found below.
    m_IsLoadingTimeOut = true;
    if (CurShowedAd() != nullptr) {
        return;
    }
    if (IAd* self = GetSelfAdsAd(SDKConfig::Instance().SelfAds_RewardedAdID())) {
        CurShowedAd(self);
        ShowDirectly(self);
    }
}

void RewardManager::AdStateHandlerReward(Ad::AdState adState, IAd* ad) {
    switch (adState) {
        case Ad::AdState::OnAdLoaded:
            // The player is waiting: show the first ad that loads — only one per request, so a
            // late answer of a unit that timed out never opens a second ad over the first.
            if (!m_IsLoadingTimeOut && m_RewardAction && CurShowedAd() == nullptr) {
                // Recorded before Show, so another unit that loads meanwhile fails the null test
                // above.
                CurShowedAd(ad);
                ad->Show("");
            }
            break;
        case Ad::AdState::OnAdReward:
            m_Rewarded = true;
            if (Action reward = std::move(m_RewardAction)) {
                // A moved-from function has no guaranteed value; clearing it makes a repeated
                // reward report find nothing to run.
                m_RewardAction = nullptr;
                reward();
            }
            break;
        case Ad::AdState::OnAdClosed:
            Closed();
            SdkLoading::Hide();
            break;
        case Ad::AdState::OnAdFailedShow:
        case Ad::AdState::OnAdOpening:
        case Ad::AdState::OnAdDidRecordImpression:
        case Ad::AdState::OnRemoveAds:
            SdkLoading::Hide();
            break;
        default:
            break;  // the overlay stays until an ad opens or it gives up
    }
}

void RewardManager::Closed() {
    if (m_Rewarded) {
        return;
    }
    // A network may report the reward just after the close; it is given a frame to arrive
    // before the close counts as a cancel.
    std::weak_ptr<int> alive = m_Alive;
    const int request = m_Request;
    Tools::MainThreadDispatcher::executeInUpdate([this, alive, request] {
        // m_Alive is tested first because the other two tests read members. If request 3 closes
        // and ShowReward raises m_Request to 4 before this runs, 3 != 4 drops the old cancel
        // instead of running the new request's action.
        if (!alive.lock() || request != m_Request || m_Rewarded) {
            return;
        }
        if (Action cancel = std::move(m_CancelAction)) {
            m_CancelAction = nullptr;
            cancel();
        }
    });
}

}  // namespace BriskSDK::Ad
