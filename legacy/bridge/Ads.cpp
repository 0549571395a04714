#include "legacy/bridge/Ads.h"

#include "engine/core/Log.h"

void Ads::ShowReward() {
    engine::Log::Warning("Ads: rewarded videos are not available yet (no SDK); request dropped");
}
