#include "legacy/bridge/PlatformCall.h"

#include "engine/core/Log.h"

void PlatformCall::rateGame() {
    engine::Log::Warning("PlatformCall: rating is not available yet (no SDK)");
}

void PlatformCall::ShareOther() {
    engine::Log::Warning("PlatformCall: sharing is not available yet (no SDK)");
}

void PlatformCall::OpenDownload(std::string_view /*pName*/) {
    // The package name comes from catalogues and remote documents: it is not logged.
    engine::Log::Warning("PlatformCall: store pages are not available yet (no SDK)");
}

void PlatformCall::ShowLeaderboardsRequested(int /*maxlevel*/, int /*type*/) {}

void PlatformCall::ShowAchievementsRequested(int /*maxlevel*/) {}
