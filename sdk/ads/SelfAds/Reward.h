// Reward: the self-promotion rewarded unit at the end of the rewarded chain: the two-game panel
// with a count-down. The reward reaches the game only as the unit's OnAdReward state, reported
// when the panel is closed after its count-down ran out (before OnAdClosed).
#pragma once

#include "sdk/ads/SelfAds/SelfAdFullScreenUnit.h"

namespace BriskSDK::Ad::SelfAds {

struct RewardKind {
    static constexpr Ad::ADType kType = Ad::ADType::Reward;
    static constexpr const char* kName = "Reward";
    static constexpr int kInitShowCd = 0;
    /// Loads on every request (no skip counter).
    static bool Passes(int /*showCd*/) { return true; }
    static void Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                     ::BriskSDK::SelfAds::ActionAdState callback);
};

class Reward final : public SelfAdFullScreenUnit<RewardKind> {
public:
    using SelfAdFullScreenUnit::SelfAdFullScreenUnit;
};

}  // namespace BriskSDK::Ad::SelfAds
