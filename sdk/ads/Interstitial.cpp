/*
 * Binds the network interstitial to the shared full-screen unit: static hooks create the ad
 * through the client, destroy it on release and log its opening and show failure, all without
 * keeping state.
 */
#include "sdk/ads/Interstitial.h"

namespace BriskSDK::Ad {

std::shared_ptr<adnet::InterstitialAd> InterstitialKind::Create(adnet::AdClient& client,
                                                                const std::string& unitId) {
    return client.CreateInterstitialAd(unitId);
}

void InterstitialKind::Release(adnet::InterstitialAd& ad) {
    ad.Destroy();
}

void InterstitialKind::LogOpening(int id) {
    engine::Log::Info("AD: Interstitial AdOpening, Id:{}", id);
}

void InterstitialKind::LogShowFailure(int id, const adnet::AdError& error) {
    engine::Log::Info("AD: Interstitial FailedToShow, Id:{}, Error: {}", id, error.ToString());
}

}  // namespace BriskSDK::Ad
