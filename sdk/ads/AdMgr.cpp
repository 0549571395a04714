/*
 * Creates and tears down the one facade that owns the four slot managers, and keeps the player's
 * stored ad decisions. Create puts the component on an object that outlives scenes, and Awake
 * enters it in the static reference that Instance reads. Decisions are read and written through
 * integer caches over PlayerPrefs, and a change of remove-ads or npa is handed to the managers
 * that exist at that moment. m_SdkConfig must be set before CreateAdManager, which reads sizes,
 * positions and load options from it.
 */
#include "sdk/ads/AdMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdClientPump.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

engine::Ref<AdMgr> AdMgr::m_AdMgr;

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr* AdMgr::Create(engine::World& world, std::shared_ptr<adnet::AdClient> client) {
    // When a facade exists, both arguments are ignored, so a different client passed here does not
    // replace the one in use.
    if (AdMgr* mgr = m_AdMgr.get()) {
        return mgr;
    }
    engine::GameObject* go = world.CreateGameObject(kObjectName, world.ActiveSceneHandle());
    AdMgr* mgr = go->AddComponent<AdMgr>();
    engine::Object::DontDestroyOnLoad(go);
    mgr->PumpClient(world, client ? std::move(client) : adnet::AdClient::Instance());
    return mgr;
}

AdMgr* AdMgr::Instance() {
    return m_AdMgr.get();
}

std::shared_ptr<adnet::AdClient> AdMgr::Client() {
    return adnet::AdClient::Instance();
}

void AdMgr::Awake() {
    // Only the first component registers itself. A second one leaves the reference alone, and the
    // matching test in OnDestroy keeps its end from unregistering the first.
    if (!m_AdMgr) {
        m_AdMgr = this;
        // The self-promotion panels ask the facade whether ads are removed.
        SelfAds::SelfAdsMgr::IsRemoveAdsSource([] {
            // Looks the facade up on each call instead of capturing this, and falls back to the
            // stored flag when there is none; a missing key means ads are not removed.
            AdMgr* mgr = AdMgr::Instance();
            return mgr != nullptr ? mgr->IsRemoveAds()
                                  : engine::PlayerPrefs::GetInt(RemoveAdsStr, 0) == 1;
        });
    }
}

// m_Alive goes first, so callbacks that hold it weakly find it expired before any manager is
// destroyed.
void AdMgr::OnDestroy() {
    // The managers (and their units' time-outs, which run here) go before the pump and the
    // client they load from.
    m_Alive.reset();
    m_RewardManager.reset();
    m_InterstitialManager.reset();
    m_BannerManager_2.reset();
    m_BannerManager.reset();
    m_ClientPump.reset();
    if (m_AdMgr.get() == this) {
        m_AdMgr = nullptr;
        SelfAds::SelfAdsMgr::IsRemoveAdsSource(nullptr);
    }
}

void AdMgr::PumpClient(engine::World& world, std::shared_ptr<adnet::AdClient> client) {
    auto* existing = world.GetService<adnet::AdClientPump>();
    // Clients are compared by address. On a match m_ClientPump stays null and the world's own pump
    // does the work.
    if (existing != nullptr && &existing->client() == client.get()) {
        return;  // the world already feeds this client
    }
    m_ClientPump = std::make_unique<adnet::AdClientPump>(world, std::move(client));
}

// ---- stored decisions --------------------------------------------------------------------

bool AdMgr::ReadFlag(int& cache, const char* key, int absent) {
    // A cache of -1 means not read yet. With the key missing and `absent` 1, the cache becomes 1
    // and the answer is true; a stored 0, or any other value but 1, gives false.
    if (cache == -1) {
        cache = engine::PlayerPrefs::GetInt(key, absent);
    }
    return cache == 1;
}

void AdMgr::WriteFlag(int& cache, const char* key, bool value) {
    // Cache and preference change together, so later reads need no new look-up. Saving is left to
    // the caller, as SetRemoveAds does.
    cache = value ? 1 : 0;
    engine::PlayerPrefs::SetInt(key, cache);
}

bool AdMgr::IsRemoveAds() {
    return ReadFlag(m_IsRemoveAds, RemoveAdsStr, 0);
}

bool AdMgr::IsEU() {
    return ReadFlag(m_EU, EU, 0);
}

void AdMgr::IsEU(bool isEU) {
    WriteFlag(m_EU, EU, isEU);
}

bool AdMgr::IsSureEU() {
    return ReadFlag(m_SureEU, SureEU, 0);
}

void AdMgr::IsSureEU(bool isSureEU) {
    WriteFlag(m_SureEU, SureEU, isSureEU);
}

bool AdMgr::IsEUAccpetPersonalizedAds() {
    // The default is 1 here, unlike the other flags: a player with no stored answer counts as
    // accepting.
    return ReadFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1);
}

void AdMgr::IsEUAccpetPersonalizedAds(bool accepted) {
    WriteFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, accepted);
}

void AdMgr::SetRemoveAds() {
    // Stored before the managers are told, so managers built later pick the flag up in
    // CreateAdManager even if none exist now.
    WriteFlag(m_IsRemoveAds, RemoveAdsStr, true);
    engine::PlayerPrefs::Save();
    Analytics::Event({EventType::AD, "IsRemoveAds"});
    engine::Log::Info("AD: IsRemoveAds:True");
    // A banner already on screen stays until it is hidden.
    RemoveAdsFromManagers();
}

void AdMgr::RemoveAdsFromManagers() {
    if (m_BannerManager) {
        m_BannerManager->IsRemoveAds(true);
    }
    if (m_BannerManager_2) {
        m_BannerManager_2->IsRemoveAds(true);
    }
    if (m_InterstitialManager) {
        m_InterstitialManager->IsRemoveAds(true);
    }
}

// ---- managers ----------------------------------------------------------------------------

void AdMgr::CreateAdManager(bool isNpa) {
    engine::Log::Info("AD: Create Ad Manager, isNpa: {}", TrueFalse(isNpa));
    const Config::SDKConfig& c = *m_SdkConfig;
    // Assigning destroys any manager already held, so pointers taken earlier from the slot getters
    // do not survive another call.
    m_BannerManager = std::make_unique<Ad::BannerManager>(c.IsBannerLoadedShow(), c.BannerSize(),
                                                          c.BannerAdPosition(), true, isNpa);
    m_BannerManager_2 = std::make_unique<Ad::BannerManager2>(
        c.IsBannerLoadedShow_2(), c.BannerSize_2(), c.BannerAdPosition_2(), true, isNpa);
    m_InterstitialManager =
        std::make_unique<Ad::InterstitialManager>(false, c.IsLoadInterstitial_AtClose(), isNpa);
    m_RewardManager = std::make_unique<Ad::RewardManager>(false, c.IsLoadReward_AtClose(), isNpa);
    // Remove-ads is not among the constructor arguments, so it has to be applied once the managers
    // exist.
    const bool removed = IsRemoveAds();
    if (removed) {
        RemoveAdsFromManagers();  // never the rewarded slot
    }
    engine::Log::Info("AD: IsRemoveAds:{}", TrueFalse(removed));
}

void AdMgr::SetNpa(bool isNpa) {
    engine::Log::Info("AD: Set Npa: {}", TrueFalse(isNpa));
    // Unlike remove-ads, this reaches the rewarded slot too. Before the managers exist the call
    // only logs, and the flag comes through CreateAdManager's argument instead.
    if (m_BannerManager) {
        m_BannerManager->SetNpa(isNpa);
    }
    if (m_BannerManager_2) {
        m_BannerManager_2->SetNpa(isNpa);
    }
    if (m_InterstitialManager) {
        m_InterstitialManager->SetNpa(isNpa);
    }
    if (m_RewardManager) {
        m_RewardManager->SetNpa(isNpa);
    }
}

}  // namespace BriskSDK::Ad
