// Banner: a network banner unit. It rebuilds the client's banner view on every request, hides
// a banner that has just loaded until the manager shows it, and turns the view's callbacks
// (queued to the main thread) into unit states.
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"
#include "services/adnet/AdObjects.h"

namespace BriskSDK::Ad {

class Banner final : public AdBase {
public:
    Banner(int id, std::string adUnitId, bool isNpa, adnet::AdSize adSize,
           adnet::AdPosition adPosition);
    ~Banner() override;

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Ad::ADType::Banner; }
    /// Always false: every banner request goes to the network.
    bool IsLoaded() const override { return false; }
    void CreateAd() override;
    void Show(const std::string& adPos) override;
    void Hide() override;

protected:
    void ADType(Ad::ADType) override {}
    void RequestAd() override;

private:
    // The view's callbacks, run on the main thread.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const adnet::AdError& error);
    void HandleAdOpening();
    void HandleAdClosed();
    void HandlePaidEvent();

    std::shared_ptr<adnet::BannerView> m_BannerView;
    adnet::AdSize m_AdSize;
    adnet::AdPosition m_AdPosition;
};

}  // namespace BriskSDK::Ad
