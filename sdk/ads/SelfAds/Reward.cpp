/*
 * Opens the rewarded panel with an empty second callback, because the reward travels as a panel
 * state.
 */
#include "sdk/ads/SelfAds/Reward.h"

namespace BriskSDK::Ad::SelfAds {

void RewardKind::Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                      ::BriskSDK::SelfAds::ActionAdState callback) {
    mgr.ShowRewardSelfAds(
        std::move(callback), [] {}, kRefreshTime);
}

}  // namespace BriskSDK::Ad::SelfAds
