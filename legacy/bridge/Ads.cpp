#include "legacy/bridge/Ads.h"

#include "engine/core/Log.h"

void Ads::ShowReward() {
    engine::Log::Warning("Ads: rewarded videos are not available yet (no SDK); request dropped");
}

void Ads::showAdMobInterstitial(std::function<void()> action) {
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning("Ads: interstitials are not wired yet (no SDK); continuing at once");
    }
    if (action) {
        action();
    }
}
