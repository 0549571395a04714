/*
 * Passes the game's ad requests to SDKMgr and gets the SDK started before a request reaches it.
 * Start and the static calls both end in StartSDK; the static calls get there through Sdk(), which
 * returns null without a current world. Each caller then has its own answer to null: a rewarded
 * video is dropped with a warning, a banner call does nothing, and an interstitial's action still
 * runs.
 */
#include "legacy/bridge/Ads.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "legacy/bridge/GameInterface.h"
#include "sdk/core/Config/SDKConfigImp.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"

engine::Ref<Ads> Ads::ads;
bool Ads::bFirst = true;

void Ads::Start() {
    ads = this;
    if (BriskSDK::SDKMgr* sdk = BriskSDK::SDKMgr::Instance()) {
        StartSDK(*sdk);
    }
}

void Ads::StartSDK(BriskSDK::SDKMgr& sdk) {
    bFirst = false;
    // No purchase configuration: the game sells nothing.
    sdk.InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>(), {});
}

BriskSDK::SDKMgr* Ads::Sdk() {
    // Tested before Instance(), so a call made while no world exists neither looks up nor starts
    // the SDK.
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    BriskSDK::SDKMgr* sdk = BriskSDK::SDKMgr::Instance();
    if (sdk != nullptr && !sdk->IsInitedSDK()) {
        engine::Log::Info("Ads: no Ads object started the SDK; starting it for this request");
        StartSDK(*sdk);
    }
    return sdk;
}

void Ads::ShowReward() {
    BriskSDK::SDKMgr* sdk = Sdk();
    if (sdk == nullptr) {
        engine::Log::Warning("Ads: no SDK without a running world; the rewarded video is dropped");
        return;
    }
    sdk->ShowReward(
        [] {
            // Looked up when the reward arrives, not when the video is requested, so a receiver
            // installed in between gets the coins.
            if (GameInterface::gameInterface) {
                GameInterface::gameInterface->AddCoins(kRewardCoins);
            } else {
                engine::Log::Error("Ads: no GameInterface installed; the reward is lost");
            }
        },
        "", nullptr, kTimeOutTips);
}

void Ads::showAdMobInterstitial(Action action) {
    BriskSDK::SDKMgr* sdk = Sdk();
    if (sdk == nullptr) {
        if (action) {
            action();  // the game goes on: the result screen must come
        }
        return;
    }
    // A network without an interstitial falls back to the self-promotion one.
    sdk->ShowInterstitial("", std::move(action), true);
}

void Ads::displayAdmob() {
    if (BriskSDK::SDKMgr* sdk = Sdk()) {
        sdk->ShowBanner("");
    }
}

void Ads::hideAdmob() {
    if (BriskSDK::SDKMgr* sdk = Sdk()) {
        sdk->HideBanner();
    }
}
