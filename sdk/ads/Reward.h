// Reward: a network rewarded unit: the full-screen unit over the client's rewarded ad, which is
// simply replaced on every request (it has no destroy operation), plus the earned reward as a
// unit state; the reward's type and amount are not used.
#pragma once

#include "sdk/ads/FullScreenUnit.h"

namespace BriskSDK::Ad {

struct RewardKind {
    using AdObject = adnet::RewardedAd;
    static constexpr Ad::ADType kType = Ad::ADType::Reward;
    static constexpr const char* kName = "Reward";

    static std::shared_ptr<AdObject> Create(adnet::AdClient& client, const std::string& unitId);
    static void Release(AdObject& /*ad*/) {}
    static void LogOpening(int id);
    static void LogShowFailure(int id, const adnet::AdError& error);
};

class Reward final : public FullScreenUnit<RewardKind> {
public:
    using FullScreenUnit::FullScreenUnit;

protected:
    void SubscribeExtra(adnet::RewardedAd& ad, std::weak_ptr<void> life) override;

private:
    void HandleUserEarnedReward();
};

}  // namespace BriskSDK::Ad
