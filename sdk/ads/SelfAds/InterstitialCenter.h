// InterstitialCenter: the self-promotion interstitial at the end of the interstitial chain: the
// centred one-game panel, loaded on every request.
#pragma once

#include "sdk/ads/SelfAds/SelfAdFullScreenUnit.h"

namespace BriskSDK::Ad::SelfAds {

struct InterstitialCenterKind {
    static constexpr Ad::ADType kType = Ad::ADType::Interstitial;
    static constexpr const char* kName = "Interstitial";
    static constexpr int kInitShowCd = 0;
    static bool Passes(int showCd) { return showCd <= 0; }
    static void Open(::BriskSDK::SelfAds::SelfAdsMgr& mgr,
                     ::BriskSDK::SelfAds::ActionAdState callback);
};

class InterstitialCenter final : public SelfAdFullScreenUnit<InterstitialCenterKind> {
public:
    using SelfAdFullScreenUnit::SelfAdFullScreenUnit;
};

}  // namespace BriskSDK::Ad::SelfAds
