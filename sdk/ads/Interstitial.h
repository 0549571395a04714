// Interstitial: a network interstitial unit. It rebuilds the client's interstitial on every
// request, shows it full-screen once per load, and turns its callbacks (queued to the main
// thread) into unit states.
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"
#include "services/adnet/AdObjects.h"

namespace BriskSDK::Ad {

class Interstitial final : public AdBase {
public:
    Interstitial(int id, std::string adUnitId, bool isNpa);
    ~Interstitial() override;

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }
    /// Whether the source object holds a loaded ad (false before the first request).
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
    void HandleAdClosed();
    void HandleAdFailedToShow(const adnet::AdError& error);
    void HandleAdDidRecordImpression();
    void HandlePaidEvent();

    std::shared_ptr<adnet::InterstitialAd> m_InterstitialAd;
};

}  // namespace BriskSDK::Ad
