/*
 * Opens the two-game panel through ShowFullSelfAds, handing over the state callback and the shared
 * refresh time.
 */
#include "sdk/ads/SelfAds/Interstitial.h"

namespace BriskSDK::Ad::SelfAds {

void InterstitialKind::Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                            ::BriskSDK::SelfAds::ActionAdState callback) {
    mgr.ShowFullSelfAds(std::move(callback), kRefreshTime);
}

}  // namespace BriskSDK::Ad::SelfAds
