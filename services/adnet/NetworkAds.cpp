/*
 * Carries loads and shows of banner, interstitial and rewarded ads through to their events on the
 * client thread. LoadAd asks the core for an outcome and queues Answer, which updates the state
 * under the object's mutex and fires the event after unlocking. Each accepted load takes a new
 * generation, so a late answer to an older one is dropped. Queued tasks hold a shared pointer to
 * their ad object and keep it alive until they have run or been dropped.
 */
#include "services/adnet/NetworkAds.h"

namespace adnet {
namespace {

// How long the landing page of a tapped banner stays open before the user comes back.
constexpr double kLandingPageSeconds = 1.0;

AdError NotReady() {
    return {AdErrorCode::AdNotReady, "The ad is not ready to be shown", "lrnet.ads"};
}

AdError AlreadyShowing() {
    return {AdErrorCode::AlreadyShowing, "Another full-screen ad is already showing", "lrnet.ads"};
}

}  // namespace

// ---- banner view -------------------------------------------------------------------------

BannerViewImpl::BannerViewImpl(std::weak_ptr<ClientCore> core, std::string adUnitId, AdSize size,
                               AdPosition position)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerViewImpl::LoadAd(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) {
            return;
        }
        // Makes answers still queued for earlier loads stale: after loads 1 and 2, the answer
        // carrying 1 finds generation_ at 2 and returns. This happens before the outcome is known,
        // so even a load that gets no answer cancels the one before it.
        generation = ++generation_;
    }
    // Decided with the view's mutex released; DecideLoad takes the core's own lock, so the two are
    // not nested here.
    LoadOutcome outcome = core->DecideLoad(AdFormat::Banner, adUnitId_, request);
    if (outcome.kind == LoadOutcome::Kind::NoAnswer) {
        return;
    }
    core->Answer(outcome.delay, [self = shared_from_this(), generation, outcome] {
        self->Answer(generation, outcome);
    });
}

void BannerViewImpl::Answer(std::uint64_t generation, const LoadOutcome& outcome) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || generation != generation_) {
            return;  // released, or a newer load replaced this one
        }
        // A failed reload leaves loaded_ as it was, so a banner filled earlier stays on screen.
        // Each accepted fill makes one more paid event due.
        if (outcome.kind == LoadOutcome::Kind::Fill) {
            loaded_ = true;
            impressionDue_ = true;
        }
    }
    // Fires only after the lock is released: the mutex is not recursive, so a handler calling Hide
    // or LoadAd on this view would otherwise deadlock.
    if (outcome.kind == LoadOutcome::Kind::Fill) {
        OnAdLoaded.Fire();
    } else {
        OnAdFailedToLoad.Fire(outcome.error);
    }
}

void BannerViewImpl::Show() {
    std::lock_guard lock(mutex_);
    // Only the flag changes, so a Show before the answer arrives takes effect once the ad is
    // loaded.
    visible_ = true;
}

void BannerViewImpl::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void BannerViewImpl::Destroy() {
    std::lock_guard lock(mutex_);
    // Nothing sets this back, so later loads return early and a queued answer is dropped.
    destroyed_ = true;
    loaded_ = false;
}

bool BannerViewImpl::OnScreen() const {
    std::lock_guard lock(mutex_);
    return loaded_ && visible_ && !destroyed_;
}

void BannerViewImpl::Visible() {
    auto core = core_.lock();
    {
        std::lock_guard lock(mutex_);
        if (!core || !impressionDue_) {
            return;
        }
        // Cleared under the lock before the value is requested, so further calls for the same fill
        // return above. Without a core the flag stays set.
        impressionDue_ = false;
    }
    // A banner earns once per loaded ad, the first frame it is actually on screen.
    AdValue value = core->PaidValue(AdFormat::Banner, adUnitId_);
    core->Soon([self = shared_from_this(), value] {
        // Asked again when the task runs, because the view can be destroyed between this frame and
        // the next tick.
        if (!self->destroyed()) {
            self->OnPaidEvent.Fire(value);
        }
    });
}

void BannerViewImpl::Clicked() {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    core->Soon([self = shared_from_this()] {
        if (!self->destroyed()) {
            self->OnAdOpening.Fire();
        }
    });
    // Closing is due one landing page time after the last published clock: a tap at 10.0 closes at
    // the first advance whose clock reaches 11.0, while opening goes out at the next tick.
    core->Answer({kLandingPageSeconds, 1}, [self = shared_from_this()] {
        if (!self->destroyed()) {
            self->OnAdClosed.Fire();
        }
    });
}

bool BannerViewImpl::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void BannerViewImpl::Emit(AdEventKind kind, const AdError& error) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    auto self = shared_from_this();
    switch (kind) {
        case AdEventKind::Loaded:
        case AdEventKind::FailedToLoad: {
            LoadOutcome outcome;
            outcome.kind =
                kind == AdEventKind::Loaded ? LoadOutcome::Kind::Fill : LoadOutcome::Kind::Fail;
            outcome.error = error;
            std::uint64_t generation;
            {
                std::lock_guard lock(mutex_);
                // Reads the generation without raising it, so the event answers the latest load,
                // and a LoadAd made before the task runs makes it stale. The load's own answer, if
                // still queued, stays valid and fires too.
                generation = generation_;
            }
            core->Soon([self, generation, outcome] { self->Answer(generation, outcome); });
            break;
        }
        case AdEventKind::Opening:
            core->Soon([self] { self->OnAdOpening.Fire(); });
            break;
        case AdEventKind::Closed:
            core->Soon([self] { self->OnAdClosed.Fire(); });
            break;
        case AdEventKind::Paid: {
            AdValue value = core->PaidValue(AdFormat::Banner, adUnitId_);
            core->Soon([self, value] { self->OnPaidEvent.Fire(value); });
            break;
        }
        case AdEventKind::FailedToShow:
        case AdEventKind::Impression:
        case AdEventKind::Reward:
            break;  // banners have no such events
    }
}

// ---- interstitial and rewarded ads -------------------------------------------------------

template <typename Base, AdFormat kFormat>
FullScreenAdImpl<Base, kFormat>::FullScreenAdImpl(std::weak_ptr<ClientCore> core,
                                                  std::string adUnitId)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

// Tests destroyed_ when the task runs, not when it is queued, and unlocks before calling `fire` so
// that a handler may call back into the ad.
template <typename Base, AdFormat kFormat>
template <typename F>
void FullScreenAdImpl<Base, kFormat>::Later(ClientCore& core, F fire) {
    core.Soon([self = this->shared_from_this(), fire = std::move(fire)] {
        {
            std::lock_guard lock(self->mutex_);
            if (self->destroyed_) {
                return;
            }
        }
        fire(*self);
    });
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::LoadAd(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || state_ == State::Showing) {
            return;  // an ad on screen is not replaced under the user's eyes
        }
        generation = ++generation_;
        // Replaces Loaded as well, so reloading a ready ad makes IsLoaded false until the new
        // answer comes. With no answer the ad stays in Loading.
        state_ = State::Loading;
    }
    LoadOutcome outcome = core->DecideLoad(kFormat, adUnitId_, request);
    if (outcome.kind == LoadOutcome::Kind::NoAnswer) {
        return;
    }
    core->Answer(outcome.delay, [self = this->shared_from_this(), generation, outcome] {
        self->Answer(generation, outcome);
    });
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::Answer(std::uint64_t generation, const LoadOutcome& outcome) {
    bool filled = outcome.kind == LoadOutcome::Kind::Fill;
    {
        std::lock_guard lock(mutex_);
        // LoadAd refuses while the ad is showing, yet an answer can still arrive then: Emit may
        // queue a Loaded with the current generation just before Show. Accepting it would turn
        // Showing back into Loaded in the middle of a show.
        if (destroyed_ || generation != generation_ || state_ == State::Showing) {
            return;
        }
        state_ = filled ? State::Loaded : State::Empty;
    }
    if (filled) {
        this->OnAdLoaded.Fire();
    } else {
        this->OnAdFailedToLoad.Fire(outcome.error);
    }
}

template <typename Base, AdFormat kFormat>
bool FullScreenAdImpl<Base, kFormat>::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Loaded && !destroyed_;
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::FailShow(ClientCore& core, AdError error) {
    Later(core, [error](FullScreenAdImpl& self) { self.OnAdFailedToShow.Fire(error); });
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::Show() {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    bool ready;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) {
            return;
        }
        // Every state but Loaded counts as not ready, so a second Show of an ad already on screen
        // reports AdNotReady. AlreadyShowing is reported only when Present refuses.
        ready = state_ == State::Loaded;
    }
    if (!ready) {
        FailShow(*core, NotReady());
        return;
    }
    ShowOutcome outcome = core->DecideShow(kFormat, adUnitId_);
    if (!outcome.shown) {
        {
            std::lock_guard lock(mutex_);
            state_ = State::Used;  // a failed show spends the ad
        }
        FailShow(*core, outcome.error);
        return;
    }
    // A refusal leaves the state at Loaded, so this ad can be shown later without a new load,
    // unlike the decided failure above. The overlay is handed a weak pointer, which does not keep
    // the ad alive.
    if (!core->overlay.Present(kFormat, adUnitId_, core->worker.Now(), this->weak_from_this())) {
        FailShow(*core, AlreadyShowing());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        state_ = State::Showing;
    }
    AdValue value = core->PaidValue(kFormat, adUnitId_);
    // These three fire in the order queued: the worker sorts due tasks by time and then by
    // scheduling number, so handlers see opening, impression, paid.
    Later(*core, [](FullScreenAdImpl& self) { self.OnAdOpening.Fire(); });
    Later(*core, [](FullScreenAdImpl& self) { self.OnAdDidRecordImpression.Fire(); });
    Later(*core, [value](FullScreenAdImpl& self) { self.OnPaidEvent.Fire(value); });
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::RewardEarned() {
    // The body is discarded for interstitials, so their base class needs no OnUserEarnedReward.
    if constexpr (kFormat == AdFormat::Rewarded) {
        auto core = core_.lock();
        if (!core) {
            return;
        }
        Reward reward = core->RewardFor(adUnitId_);
        Later(*core, [reward](FullScreenAdImpl& self) { self.OnUserEarnedReward.Fire(reward); });
    }
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::Closed() {
    auto core = core_.lock();
    {
        std::lock_guard lock(mutex_);
        // Set even when the client is gone, since only the event needs the core. Another show then
        // takes a new LoadAd.
        state_ = State::Used;
    }
    if (core) {
        Later(*core, [](FullScreenAdImpl& self) { self.OnAdClosed.Fire(); });
    }
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::DestroyAd() {
    {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
    if (auto core = core_.lock()) {
        // Called with the mutex released and destroyed_ already set, so tasks queued through Later
        // stay silent from here on and the ad's lock is not held inside the overlay.
        core->overlay.Withdraw(this);
    }
}

template <typename Base, AdFormat kFormat>
void FullScreenAdImpl<Base, kFormat>::Emit(AdEventKind kind, const AdError& error) {
    auto core = core_.lock();
    if (!core) {
        return;
    }
    switch (kind) {
        case AdEventKind::Loaded:
        case AdEventKind::FailedToLoad: {
            LoadOutcome outcome;
            outcome.kind =
                kind == AdEventKind::Loaded ? LoadOutcome::Kind::Fill : LoadOutcome::Kind::Fail;
            outcome.error = error;
            std::uint64_t generation;
            {
                std::lock_guard lock(mutex_);
                // As for banners, this answers the latest load; an ad that is on screen by the
                // time the task runs ignores it.
                generation = generation_;
            }
            core->Soon([self = this->shared_from_this(), generation, outcome] {
                self->Answer(generation, outcome);
            });
            break;
        }
        case AdEventKind::Opening:
            // Opening and Closed only fire their handlers here: state_ and the overlay are
            // untouched, so an emitted Closed does not end a running show.
            Later(*core, [](FullScreenAdImpl& self) { self.OnAdOpening.Fire(); });
            break;
        case AdEventKind::Closed:
            Later(*core, [](FullScreenAdImpl& self) { self.OnAdClosed.Fire(); });
            break;
        case AdEventKind::FailedToShow:
            FailShow(*core, error);
            break;
        case AdEventKind::Impression:
            Later(*core, [](FullScreenAdImpl& self) { self.OnAdDidRecordImpression.Fire(); });
            break;
        case AdEventKind::Paid: {
            AdValue value = core->PaidValue(kFormat, adUnitId_);
            Later(*core, [value](FullScreenAdImpl& self) { self.OnPaidEvent.Fire(value); });
            break;
        }
        case AdEventKind::Reward:
            if constexpr (kFormat == AdFormat::Rewarded) {
                Reward reward = core->RewardFor(adUnitId_);
                Later(*core,
                      [reward](FullScreenAdImpl& self) { self.OnUserEarnedReward.Fire(reward); });
            }
            break;
    }
}

// The template's members are defined in this source file, so both instantiations must be named
// here for other translation units to link; another format would need its own line.
template class FullScreenAdImpl<InterstitialAd, AdFormat::Interstitial>;
template class FullScreenAdImpl<RewardedAd, AdFormat::Rewarded>;

}  // namespace adnet
