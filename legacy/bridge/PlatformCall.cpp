/*
 * Forwards platform actions to the SDK and keeps no record of them. Rating and sharing name the
 * package from the SDK configuration, while the two store calls pass on the caller's package and
 * do the same thing.
 */
#include "legacy/bridge/PlatformCall.h"

#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/SDKMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"

engine::Ref<engine::GameObject> PlatformCall::payObj;
std::string PlatformCall::payRetMethod;
bool PlatformCall::bOK = true;
std::string PlatformCall::a;

namespace {

constexpr float kMoreGamesRefreshSeconds = 10.0f;

}  // namespace

void PlatformCall::ShowMoreGames() {
    // Without a self-ads manager the request is dropped silently; the other actions use static
    // SDKMgr calls and need no instance.
    if (BriskSDK::SelfAds::SelfAdsMgr* selfAds = BriskSDK::SelfAds::SelfAdsMgr::Instance()) {
        selfAds->ShowMoreSelfAd(false, kMoreGamesRefreshSeconds);
    }
}

void PlatformCall::rateGame() {
    BriskSDK::SDKMgr::Rate(BriskSDK::Config::SDKConfig::Instance().PackageName());
}

void PlatformCall::ShareOther() {
    BriskSDK::SDKMgr::ShareOther(BriskSDK::Config::SDKConfig::Instance().PackageName());
}

void PlatformCall::OpenDownload(std::string_view pName) {
    BriskSDK::SDKMgr::Download(pName);
}

void PlatformCall::OpenGooglePlay(std::string_view pName) {
    BriskSDK::SDKMgr::Download(pName);
}

void PlatformCall::ShowLeaderboardsRequested(int /*maxlevel*/, int /*type*/) {}

void PlatformCall::ShowAchievementsRequested(int /*maxlevel*/) {}

void PlatformCall::showQuests(int /*quest*/) {}
