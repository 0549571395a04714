// Interstitial: the self-promotion interstitial with the two-game panel. Its skip counter makes
// every other request fail (first fails, second loads, and so on). No manager of this game uses
// it; it is there for chains that want it.
#pragma once

#include "sdk/ads/SelfAds/SelfAdFullScreenUnit.h"

namespace BriskSDK::Ad::SelfAds {

struct InterstitialKind {
    static constexpr Ad::ADType kType = Ad::ADType::Interstitial;
    static constexpr const char* kName = "Interstitial";
    static constexpr int kInitShowCd = 1;
    static bool Passes(int showCd) { return showCd == 0; }
    static void Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                     ::BriskSDK::SelfAds::ActionAdState callback);
};

class Interstitial final : public SelfAdFullScreenUnit<InterstitialKind> {
public:
    using SelfAdFullScreenUnit::SelfAdFullScreenUnit;
};

}  // namespace BriskSDK::Ad::SelfAds
