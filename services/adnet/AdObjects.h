// The client's ad objects: a banner view, an interstitial and a rewarded ad. Operations are
// called on the main thread; every event fires on a thread of the client, never the main one.
#pragma once

#include <string>

#include "services/adnet/AdEvent.h"
#include "services/adnet/AdTypes.h"

namespace adnet {

/// A banner strip at a fixed size and position. A new view is visible: a banner that loads
/// appears on screen unless the view was hidden.
class BannerView {
public:
    virtual ~BannerView() = default;

    /// Starts a load; later exactly one of OnAdLoaded / OnAdFailedToLoad fires (a newer load
    /// replaces an older one that has not answered yet).
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the banner off the screen for good; no event fires afterwards.
    virtual void Destroy() = 0;

    virtual const std::string& AdUnitId() const = 0;
    virtual AdSize Size() const = 0;
    virtual AdPosition Position() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;  ///< the user tapped the banner and its landing page opened
    AdEvent<> OnAdClosed;   ///< the user came back from the landing page
    AdEvent<AdValue> OnPaidEvent;
};

/// A full-screen ad between screens; shown once per load.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    /// True while a loaded ad waits to be shown. Callable from any thread.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& AdUnitId() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<AdValue> OnPaidEvent;
};

/// A full-screen ad that grants a reward when watched to the end of its count-down. It has no
/// destroy operation: dropping the last reference releases it.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual const std::string& AdUnitId() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<AdValue> OnPaidEvent;
};

}  // namespace adnet
