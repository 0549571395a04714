/*
 * Builds ad objects around one shared ClientCore, which holds the behaviour, the overlay and the
 * worker. Each Create method passes the core to the new object, then reports that object through
 * the Created hook. Tick drives the overlay and the worker, in that order, with the caller's
 * clock.
 */
#include "services/adnet/ThreadedAdClient.h"

#include "services/adnet/ClientCore.h"
#include "services/adnet/NetworkAds.h"

namespace adnet {

ThreadedAdClient::ThreadedAdClient(std::unique_ptr<AdBehaviour> behaviour, OverlaySettings overlay)
    : core_(std::make_shared<ClientCore>(std::move(behaviour), overlay)) {}

// The core is shared with the ad objects, so destroying the client need not destroy it; the worker
// is therefore stopped explicitly.
ThreadedAdClient::~ThreadedAdClient() {
    core_->worker.Stop();
}

void ThreadedAdClient::Initialize(InitCallback onComplete) {
    // No delay means the behaviour gives no answer, and onComplete is then never called. The
    // behaviour is asked even when the callback is null.
    std::optional<AnswerDelay> delay = core_->InitializeDelay();
    if (!delay || !onComplete) {
        return;
    }
    InitializationStatus status;
    status.adapters["lrnet"] = AdapterStatus{AdapterStatus::State::Ready, "Ready"};
    // Callback and status are captured by value because the answer may run after this call has
    // returned.
    core_->Answer(*delay, [onComplete = std::move(onComplete), status] { onComplete(status); });
}

std::shared_ptr<BannerView> ThreadedAdClient::CreateBannerView(const std::string& adUnitId,
                                                               AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerViewImpl>(core_, adUnitId, size, position);
    // Only banners are registered with the overlay here, before the hook sees them.
    core_->overlay.AddBanner(view);
    Created(adUnitId, view);
    return view;
}

std::shared_ptr<InterstitialAd> ThreadedAdClient::CreateInterstitialAd(
    const std::string& adUnitId) {
    auto ad = std::make_shared<InterstitialAdImpl>(core_, adUnitId);
    Created(adUnitId, ad);
    return ad;
}

std::shared_ptr<RewardedAd> ThreadedAdClient::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<RewardedAdImpl>(core_, adUnitId);
    Created(adUnitId, ad);
    return ad;
}

void ThreadedAdClient::Tick(double realtime) {
    // Count-downs and impressions first, so what they schedule fires in this same tick.
    core_->overlay.Update(realtime);
    core_->worker.Advance(realtime);
}

AdOverlay& ThreadedAdClient::Overlay() {
    return core_->overlay;
}

AdWorker& ThreadedAdClient::Worker() {
    return core_->worker;
}

void ThreadedAdClient::Created(const std::string&, std::shared_ptr<AdSource>) {}

}  // namespace adnet
