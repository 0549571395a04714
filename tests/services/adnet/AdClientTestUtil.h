// Helpers for the ad client tests: a recorder of fired events with the thread they fired on,
// and a clock that ticks a client one simulated frame at a time.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "services/adnet/AdClient.h"

namespace adnettest {

// Turns the events of an ad into short strings such as "tag:loaded" or "tag:failed:3", kept in
// order of arrival, and counts how many fired on the thread that created the log. Watch subscribes
// to the ad's events, and each one ends in Add. A mutex guards names and count, since events may
// come from other threads. The subscriptions hold a pointer to the log, so it must outlive the
// events of the ads it watches.
class EventLog {
public:
    void Add(std::string name) {
        std::lock_guard lock(mutex_);
        names_.push_back(std::move(name));
        if (std::this_thread::get_id() == main_) {
            ++onMain_;
        }
    }
    // Returns a copy made under the lock, so a test can walk it while events still arrive.
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    int Count(const std::string& name) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(names_.begin(), names_.end(), name));
    }
    int OnMainThread() const {
        std::lock_guard lock(mutex_);
        return onMain_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        names_.clear();
    }

    template <typename Ad>
    void Watch(Ad& ad, const std::string& tag);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    int onMain_ = 0;
    std::thread::id main_ = std::this_thread::get_id();
};

template <typename Ad>
void EventLog::Watch(Ad& ad, const std::string& tag) {
    ad.OnAdLoaded.Subscribe([this, tag] { Add(tag + ":loaded"); });
    ad.OnAdFailedToLoad.Subscribe(
        [this, tag](const adnet::AdError& e) { Add(tag + ":failed:" + std::to_string(e.code)); });
    ad.OnAdOpening.Subscribe([this, tag] { Add(tag + ":opening"); });
    ad.OnAdClosed.Subscribe([this, tag] { Add(tag + ":closed"); });
    ad.OnPaidEvent.Subscribe([this, tag](const adnet::AdValue&) { Add(tag + ":paid"); });
    // The branch is discarded at compile time for banners, so their type need not have these
    // events.
    if constexpr (!std::is_same_v<Ad, adnet::BannerView>) {
        ad.OnAdFailedToShow.Subscribe([this, tag](const adnet::AdError& e) {
            Add(tag + ":showfailed:" + std::to_string(e.code));
        });
        ad.OnAdDidRecordImpression.Subscribe([this, tag] { Add(tag + ":impression"); });
    }
    if constexpr (std::is_same_v<Ad, adnet::RewardedAd>) {
        ad.OnUserEarnedReward.Subscribe(
            [this, tag](const adnet::Reward&) { Add(tag + ":reward"); });
    }
}

/// A simulated frame clock for a client: each Frame() is 1/60 s of real time.
class FrameClock {
public:
    explicit FrameClock(adnet::AdClient& client) : client_(client) {}
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the tick, so the client's first tick sees 1/60 and not 0.
            now_ += 1.0 / 60.0;
            client_.Tick(now_);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one.
    void Seconds(double s) { Frame(static_cast<int>(s * 60.0 + 0.5)); }
    double now() const { return now_; }

private:
    adnet::AdClient& client_;
    double now_ = 0.0;
};

}  // namespace adnettest
