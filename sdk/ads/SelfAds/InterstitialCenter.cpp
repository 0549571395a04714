/*
 * Opens the centred panel through ShowFullCenterSelfAds, moving the unit's state callback into the
 * call with the shared refresh time.
 */
#include "sdk/ads/SelfAds/InterstitialCenter.h"

namespace BriskSDK::Ad::SelfAds {

void InterstitialCenterKind::Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                                  ::BriskSDK::SelfAds::ActionAdState callback) {
    mgr.ShowFullCenterSelfAds(std::move(callback), kRefreshTime);
}

}  // namespace BriskSDK::Ad::SelfAds
