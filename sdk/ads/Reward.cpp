#include "sdk/ads/Reward.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdClient.h"

namespace BriskSDK::Ad {

Reward::Reward(int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

bool Reward::IsLoaded() const {
    if (!m_RewardAd) {
        return false;
    }
    bool loaded = m_RewardAd->IsLoaded();
    engine::Log::Info("AD: Reward Check IsLoaded : {} , Id:{}", loaded ? "True" : "False", Id());
    return loaded;
}

void Reward::CreateAd() {
    AdBase::CreateAd();
    Tools::MainThreadDispatcher::Instance();  // made here, on the main thread, before callbacks
    // A rewarded ad has no destroy operation: the previous object is simply replaced.
    m_RewardAd = AdMgr::Client()->CreateRewardedAd(AdUnitId());
    // The callbacks come on a thread of the client: they only queue work for the main thread.
    std::weak_ptr<void> life = Lifeline();
    adnet::RewardedAd& ad = *m_RewardAd;
    ad.OnAdLoaded.Subscribe([this, life] { QueueWork(life, [this] { HandleAdLoaded(); }); });
    ad.OnAdFailedToLoad.Subscribe([this, life](const adnet::AdError& error) {
        QueueWork(life, [this, error] { HandleAdFailedToLoad(error); });
    });
    ad.OnAdOpening.Subscribe([this, life] { QueueWork(life, [this] { HandleAdOpening(); }); });
    ad.OnAdFailedToShow.Subscribe([this, life](const adnet::AdError& error) {
        QueueWork(life, [this, error] { HandleAdFailedToShow(error); });
    });
    ad.OnUserEarnedReward.Subscribe([this, life](const adnet::Reward&) {
        QueueWork(life, [this] { HandleUserEarnedReward(); });
    });
    ad.OnAdClosed.Subscribe([this, life] { QueueWork(life, [this] { HandleAdClosed(); }); });
    ad.OnAdDidRecordImpression.Subscribe(
        [this, life] { QueueWork(life, [this] { HandleAdDidRecordImpression(); }); });
    ad.OnPaidEvent.Subscribe(
        [this, life](const adnet::AdValue&) { QueueWork(life, [this] { HandlePaidEvent(); }); });
}

void Reward::RequestAd() {
    CreateAd();
    m_RewardAd->LoadAd(GetAdRequest());
}

void Reward::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (m_RewardAd) {
        m_RewardAd->Show();
    }
}

void Reward::Hide() {
    AdBase::Hide();
}

void Reward::HandleAdLoaded() {
    engine::Log::Info("AD: Reward AdLoaded, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdLoaded));
    HandleOnAdLoaded();
}

void Reward::HandleAdFailedToLoad(const adnet::AdError& error) {
    engine::Log::Info("AD: Reward AdFailedToLoad with message: {} Id:{}", error.ToString(), Id());
    ReportLoadFailure(error.GetCode(), error.GetMessage());
    HandleOnAdFailedToLoad();
}

void Reward::HandleAdOpening() {
    engine::Log::Info("AD: Reward AdOpening with message: Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdOpening));
    HandleOnAdOpening();
}

void Reward::HandleAdFailedToShow(const adnet::AdError& error) {
    engine::Log::Info("AD: Reward AdFailedToShow with message: {}Id:{}", error.ToString(), Id());
    ReportShowFailure(error.GetCode());
    HandleOnAdFailedShow();
}

void Reward::HandleUserEarnedReward() {
    ReportStep(ToString(OnAdState::OnUserEarnedReward));
    engine::Log::Info("AD: Reward UserEarnedReward, Id:{}", Id());
    HandleOnAdReward();
}

void Reward::HandleAdClosed() {
    engine::Log::Info("AD: Reward AdClosed, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdClosed));
    HandleOnAdClosed();
}

void Reward::HandleAdDidRecordImpression() {
    engine::Log::Info("AD: Reward AdDidRecordImpression, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdDidRecordImpression));
    HandleOnAdDidRecordImpression();
}

void Reward::HandlePaidEvent() {
    engine::Log::Info("AD: Reward PaidEvent, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnPaidEvent));
    HandleOnPaidEvent();
}

}  // namespace BriskSDK::Ad
