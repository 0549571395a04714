/*
 * Supplies the network rewarded ad's creation and log hooks, and adds the earned reward to the
 * events the full-screen unit handles. SubscribeExtra queues the network's event as work, and
 * HandleUserEarnedReward then reports it, logs it and raises the reward state.
 */
#include "sdk/ads/Reward.h"

namespace BriskSDK::Ad {

std::shared_ptr<adnet::RewardedAd> RewardKind::Create(adnet::AdClient& client,
                                                      const std::string& unitId) {
    return client.CreateRewardedAd(unitId);
}

void RewardKind::LogOpening(int id) {
    engine::Log::Info("AD: Reward AdOpening with message: Id:{}", id);
}

void RewardKind::LogShowFailure(int id, const adnet::AdError& error) {
    engine::Log::Info("AD: Reward AdFailedToShow with message: {}Id:{}", error.ToString(), id);
}

void Reward::SubscribeExtra(adnet::RewardedAd& ad, std::weak_ptr<void> life) {
    // The handler holds only a weak life token, so the subscription does not keep the unit alive.
    ad.OnUserEarnedReward.Subscribe([this, life](const adnet::Reward&) {
        QueueWork(life, [this] { HandleUserEarnedReward(); });
    });
}

void Reward::HandleUserEarnedReward() {
    ReportStep(ToString(OnAdState::OnUserEarnedReward));
    engine::Log::Info("AD: Reward UserEarnedReward, Id:{}", Id());
    HandleOnAdReward();
}

}  // namespace BriskSDK::Ad
