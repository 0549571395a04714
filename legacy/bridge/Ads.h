// Ads: the game's door to advertisements. The scene component starts the monetisation SDK when
// it starts (SDKMgr::InitSDK with the game's SDKImp and SDKConfigImp); the static calls forward
// banners, interstitials and rewarded videos to SDKMgr. In a scene without an Ads object the
// first call starts the SDK itself, so a request is never lost.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace BriskSDK {
class SDKMgr;
}

class Ads : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// The reward a rewarded video pays (GameInterface::AddCoins).
    static constexpr int kRewardCoins = 5000;
    /// The text the SDK shows when no rewarded video could be had in time.
    static constexpr const char* kTimeOutTips = "Network Error";

    /// The live instance (null once its scene is gone).
    static engine::Ref<Ads> ads;
    /// True until the SDK has been started by the bridge.
    static bool bFirst;

    bool HasPlayedGame = false;
    bool LoadingAdsShowed = false;

    void Start() override;

    /// A rewarded video; its reward calls GameInterface::gameInterface->AddCoins(5000).
    static void ShowReward();
    /// An interstitial, then `action`. The action always runs once: after the ad opens, when
    /// none can be shown, inside the interstitial cool-down, or at once without an SDK.
    static void showAdMobInterstitial(Action action);
    static void displayAdmob();
    static void hideAdmob();

private:
    /// The SDK entry, started if no Ads has done it yet; null without a running world.
    static BriskSDK::SDKMgr* Sdk();
    static void StartSDK(BriskSDK::SDKMgr& sdk);
};
