// ThreadedAdClient: the client machinery — a client thread that fires every event, the ad
// objects and the overlay — with the network's answers left to an AdBehaviour. The simulated
// network and the test fake are both this client with a different behaviour.
#pragma once

#include <memory>
#include <string>

#include "services/adnet/AdBehaviour.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdOverlay.h"

namespace adnet {

class AdSource;
class AdWorker;
class ClientCore;

class ThreadedAdClient : public AdClient {
public:
    ThreadedAdClient(std::unique_ptr<AdBehaviour> behaviour, OverlaySettings overlay = {});
    ~ThreadedAdClient() override;

    void Initialize(InitCallback onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void Tick(double realtime) override;
    AdOverlay& Overlay() override;

    /// The client thread (tests check which thread an event came on).
    AdWorker& Worker();

protected:
    /// Every ad object made, as it is made (the fake keeps the latest one per unit).
    virtual void Created(const std::string& adUnitId, std::shared_ptr<AdSource> source);

private:
    std::shared_ptr<ClientCore> core_;
};

}  // namespace adnet
