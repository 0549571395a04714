// Interstitial: a network interstitial unit: the full-screen unit over the client's interstitial,
// which is destroyed before it is rebuilt on every request.
#pragma once

#include "sdk/ads/FullScreenUnit.h"

namespace BriskSDK::Ad {

struct InterstitialKind {
    using AdObject = adnet::InterstitialAd;
    static constexpr Ad::ADType kType = Ad::ADType::Interstitial;
    static constexpr const char* kName = "Interstitial";

    static std::shared_ptr<AdObject> Create(adnet::AdClient& client, const std::string& unitId);
    static void Release(AdObject& ad);
    static void LogOpening(int id);
    static void LogShowFailure(int id, const adnet::AdError& error);
};

class Interstitial final : public FullScreenUnit<InterstitialKind> {
public:
    using FullScreenUnit::FullScreenUnit;
};

}  // namespace BriskSDK::Ad
