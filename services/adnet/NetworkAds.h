// The client's implementations of the banner view, interstitial and rewarded ad: their load
// and show state, the answers their behaviour decides, and events fired on the client thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "services/adnet/AdObjects.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/ClientCore.h"

namespace adnet {

/// Events a test can make an ad object fire as if the network had sent them.
enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opening,
    Closed,
    FailedToShow,
    Impression,
    Paid,
    Reward
};

/// What every ad object of the client offers the client itself.
class AdSource {
public:
    virtual ~AdSource() = default;
    virtual AdFormat Format() const = 0;
    /// Fires `kind` at the next tick (an event the format does not have is ignored). Loaded and
    /// FailedToLoad also answer the pending load.
    virtual void Emit(AdEventKind kind, const AdError& error) = 0;
};

class BannerViewImpl final : public BannerView,
                             public BannerHost,
                             public AdSource,
                             public std::enable_shared_from_this<BannerViewImpl> {
public:
    BannerViewImpl(std::weak_ptr<ClientCore> core, std::string adUnitId, AdSize size,
                   AdPosition position);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    const std::string& AdUnitId() const override { return adUnitId_; }
    AdSize Size() const override { return size_; }
    AdPosition Position() const override { return position_; }

    bool OnScreen() const override;
    void Visible() override;
    void Clicked() override;

    AdFormat Format() const override { return AdFormat::Banner; }
    void Emit(AdEventKind kind, const AdError& error) override;

private:
    void Answer(std::uint64_t generation, const LoadOutcome& outcome);
    bool destroyed() const;

    std::weak_ptr<ClientCore> core_;
    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;
    bool loaded_ = false;
    bool visible_ = true;  // a new view shows its ad as soon as it loads
    bool destroyed_ = false;
    bool impressionDue_ = false;
};

/// Interstitial and rewarded ads: loaded once, shown once in the overlay.
template <typename Base, AdFormat kFormat>
class FullScreenAdImpl : public Base,
                         public FullScreenHost,
                         public AdSource,
                         public std::enable_shared_from_this<FullScreenAdImpl<Base, kFormat>> {
public:
    FullScreenAdImpl(std::weak_ptr<ClientCore> core, std::string adUnitId);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override;
    void Show() override;
    const std::string& AdUnitId() const override { return adUnitId_; }

    void RewardEarned() override;
    void Closed() override;

    AdFormat Format() const override { return kFormat; }
    void Emit(AdEventKind kind, const AdError& error) override;

protected:
    void DestroyAd();

private:
    enum class State { Empty, Loading, Loaded, Showing, Used };
    void Answer(std::uint64_t generation, const LoadOutcome& outcome);
    void FailShow(ClientCore& core, AdError error);
    /// Queues `fire` for the next tick unless the object is destroyed by then.
    template <typename F>
    void Later(ClientCore& core, F fire);

    std::weak_ptr<ClientCore> core_;
    const std::string adUnitId_;
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;
    State state_ = State::Empty;
    bool destroyed_ = false;
};

class InterstitialAdImpl final : public FullScreenAdImpl<InterstitialAd, AdFormat::Interstitial> {
public:
    using FullScreenAdImpl::FullScreenAdImpl;
    void Destroy() override { DestroyAd(); }
};

class RewardedAdImpl final : public FullScreenAdImpl<RewardedAd, AdFormat::Rewarded> {
public:
    using FullScreenAdImpl::FullScreenAdImpl;
};

}  // namespace adnet
