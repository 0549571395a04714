// Reward: a network rewarded unit. It replaces the client's rewarded ad on every request,
// shows it full-screen once per load, and turns its callbacks (queued to the main thread)
// into unit states; the reward's type and amount are not used.
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"
#include "services/adnet/AdObjects.h"

namespace BriskSDK::Ad {

class Reward final : public AdBase {
public:
    Reward(int id, std::string adUnitId, bool isNpa);

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Ad::ADType::Reward; }
    bool IsLoaded() const override;
    void CreateAd() override;
    void Show(const std::string& adPos) override;
    /// The base step only: a full-screen ad is not taken off the screen by the game.
    void Hide() override;

protected:
    void ADType(Ad::ADType) override {}
    void RequestAd() override;

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const adnet::AdError& error);
    void HandleAdOpening();
    void HandleAdFailedToShow(const adnet::AdError& error);
    void HandleUserEarnedReward();
    void HandleAdClosed();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent();

    std::shared_ptr<adnet::RewardedAd> m_RewardAd;
};

}  // namespace BriskSDK::Ad
