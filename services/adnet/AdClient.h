// AdClient: the advertising network client the SDK talks to — initialisation, banner views,
// interstitial and rewarded ads. SimulatedAdClient is the shipped implementation; tests
// install a fake client (tests/support/adnet) with SetInstance.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/adnet/AdObjects.h"
#include "services/adnet/AdTypes.h"

namespace adnet {

class AdOverlay;

class AdClient {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;

    virtual ~AdClient() = default;

    /// Starts the client; `onComplete` runs once, on a thread of the client, when it is ready.
    virtual void Initialize(InitCallback onComplete) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

    /// The client's main-thread executor: runs `action` on the main thread in the next frame
    /// (through the engine's main-thread queue). Callable from any thread.
    virtual void ExecuteOnMainThread(std::function<void()> action);

    /// Publishes the main thread's real-time clock (seconds since start) to the client; called
    /// once per frame on the main thread (AdClientPump does it). The client's thread fires every
    /// event that has come due before this returns, so a headless run repeats exactly.
    virtual void Tick(double realtime) = 0;

    /// What the client has on screen: the full-screen ad and the visible banners (main thread).
    virtual AdOverlay& Overlay() = 0;

    /// The process's client: the one installed, else a SimulatedAdClient configured from
    /// StreamingAssets/adnetwork.json, made on first use.
    static std::shared_ptr<AdClient> Instance();
    /// Installs a client (null: the next Instance() makes the default one again).
    static void SetInstance(std::shared_ptr<AdClient> client);
};

}  // namespace adnet
