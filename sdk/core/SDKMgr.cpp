/*
 * Starts the SDK's parts once and then stands between the game and them. Instance finds or makes
 * the manager, and InitSDK runs the start-up steps in a fixed order, after which the ad calls go
 * through the facade reference stored there. The remote configuration arrives later through
 * RemoteConfigFetched, which moves its work to an update on the main thread and hands the values
 * first to the game and then to the self-promotion manager. The static privacy calls look the ad
 * facade up themselves and so do not depend on InitSDK having run.
 */
#include "sdk/core/SDKMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/platform/Intents.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/AppConfig.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK {
namespace {

using Report = Analytics::Analytics;

}  // namespace

engine::Ref<SDKMgr> SDKMgr::m_SDKMgr;

// The lookups go from cheap to costly, and each result is remembered, so the scene search is
// needed only while no manager is known. Callers must allow for null.
SDKMgr* SDKMgr::Instance() {
    if (SDKMgr* mgr = m_SDKMgr.get()) {
        return mgr;
    }
    if (!engine::World::HasCurrent()) {
        engine::Log::Error("BriskSDK: no running world to hold the SDK");
        return nullptr;
    }
    if (SDKMgr* found = engine::FindObjectOfType<SDKMgr>(true)) {
        m_SDKMgr = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    // Marked before the component is added, so the manager's object already survives scene changes
    // when the manager comes to life.
    engine::Object::DontDestroyOnLoad(go);
    SDKMgr* mgr = go->AddComponent<SDKMgr>();
    m_SDKMgr = mgr;
    return mgr;
}

// Lets a manager that was placed in a scene take the entry before anyone calls Instance. A further
// manager finds the entry taken and leaves it alone.
void SDKMgr::Awake() {
    if (!m_SDKMgr) {
        m_SDKMgr = this;
    }
}

// Only the manager that holds the entry clears it; the end of a duplicate must not cut off the one
// in use.
void SDKMgr::OnDestroy() {
    if (m_SDKMgr.get() == this) {
        m_SDKMgr = nullptr;
    }
}

// The shared cloud manager exists independently of this object, so the started flag decides
// whether it is shown.
FireBaseMgr* SDKMgr::fireBaseMgr() const {
    return m_IsInitedSDK ? &FireBaseMgr::Instance() : nullptr;
}

SelfAds::SelfAdsMgr* SDKMgr::selfAdsMgr() const {
    return m_SelfAdsMgr.get();
}

Ad::AdMgr* SDKMgr::adMgr() const {
    return m_AdMGr.get();
}

// The key's presence decides, not its number: after either write, 1 or 0, this returns false.
bool SDKMgr::IsInitSDKFirst() const {
    return !engine::PlayerPrefs::HasKey(InitSDKFirst);
}

void SDKMgr::IsInitSDKFirst(bool first) {
    m_IsInitSDKFirst = first;
    engine::PlayerPrefs::SetInt(InitSDKFirst, first ? 1 : 0);
}

// ---- start-up ----------------------------------------------------------------------------

void SDKMgr::InitSDK(std::unique_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig,
                     PayConfig /*payConfig*/) {
    if (m_IsInitedSDK) {
        return;
    }
    engine::Log::Info("InitSDK");
    // Set before any step runs, so a call back into InitSDK from one of them returns at once. A
    // later call's arguments are dropped without being stored.
    m_IsInitedSDK = true;
    Report::Event(ToString(EventType::InitSDK));
    if (IsInitSDKFirst()) {
        IsInitSDKFirst(false);  // its mere presence marks the device as started before
        Report::Event({EventType::InitSDK, InitSDKEnum::InitSDKFirst});
    }
    InitAppConfig();
    m_SDK = std::move(sDK);
    // Made here, after the configuration: the catalogue leaves out the package it names.
    m_SelfAdsMgr = SelfAds::SelfAdsMgr::Instance();
    // The fetch can end after this object has been destroyed, so the callback holds a reference
    // that it resolves on arrival instead of a bare pointer. The game's callbacks and the
    // self-promotion manager are already stored at this point, ready for the answer.
    engine::Ref<SDKMgr> self(this);
    FireBaseMgr::Instance().Init([self](cloud::LastFetchStatus status) {
        if (SDKMgr* mgr = self.get()) {
            mgr->RemoteConfigFetched(status);
        }
    });
    m_AdMGr = Ad::AdMgr::Instance();
    if (Ad::AdMgr* ads = m_AdMGr.get()) {
        ads->Init(std::move(sdkConfig));
    } else {
        engine::Log::Error("BriskSDK: there is no ad facade (AdMgr); ads stay off");
    }
}

void SDKMgr::InitAppConfig() {
    Report::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig});
    // A local file of the installed package: read on the spot. A missing file and one that is
    // not a JSON object both give no configuration.
    const std::optional<Config::AppConfig> config = Config::AppConfig::Read();
    // Leaves early with the shared test flag and the log switch as they were. Start-up itself goes
    // on, because InitSDK does not depend on the outcome.
    if (!config) {
        engine::Log::Warning("BriskSDK: AppConfig is null");
        Report::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Failed,
                       Result::ConfigFileIsNull});
        return;
    }
    Config::SDKConfig& shared = Config::SDKConfig::Instance();
    shared.IsTest(config->IsTestAd());
    if (shared.IsTest()) {
        engine::Log::Info("BriskSDK: 正在使用测试广告");  // using test ads
    } else {
        engine::Log::Info("BriskSDK: 正在使用正式广告");  // using production ads
    }
    // Comes after the mode messages, so a configuration that turns logging off does not suppress
    // them; they follow the setting that was in force before.
    engine::Log::Enabled(config->LogEnable());
    Report::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Success});
}

void SDKMgr::RemoteConfigFetched(cloud::LastFetchStatus status) {
    engine::Ref<SDKMgr> self(this);
    // The manager is looked up again inside the queued work, since it may go away between the
    // callback and the update. A Failure or Pending status ends here: the game is not called and
    // the current catalogue stays.
    Tools::MainThreadDispatcher::executeInUpdate([self, status] {
        SDKMgr* mgr = self.get();
        if (mgr == nullptr || status != cloud::LastFetchStatus::Success) {
            return;
        }
        auto& remote = FireBaseMgr::Instance().FireBaseRemoteConfig();
        // The game reads its keys before the catalogue is handled. A null ISDK given to InitSDK is
        // allowed and merely skips this call.
        if (mgr->m_SDK) {
            mgr->m_SDK->FetchRemoteConfigSuccess(remote);
        }
        // Without a remote value the text is empty, and it is still handed on to the
        // self-promotion manager.
        const std::string value = remote.GetValue(SelfGamesConfigKey, {});
        engine::Log::Info("Firebase: RemoteSelfGamesConfig:{}", value);
        if (SelfAds::SelfAdsMgr* selfAds = mgr->m_SelfAdsMgr.get()) {
            selfAds->HandleRemoteSelfGamesConfig(value);
        }
    });
}

// ---- ads ---------------------------------------------------------------------------------

void SDKMgr::ShowBanner(const std::string& adPos) {
    // Two things can be absent: the facade, before InitSDK or when none was found, and the banner
    // slot within it.
    if (Ad::AdMgr* ads = m_AdMGr.get(); ads != nullptr && ads->BannerManager() != nullptr) {
        ads->BannerManager()->ShowBanner(adPos);
    }
}

void SDKMgr::HideBanner() {
    if (Ad::AdMgr* ads = m_AdMGr.get(); ads != nullptr && ads->BannerManager() != nullptr) {
        ads->BannerManager()->HideAd();
    }
}

// Uses the second banner slot, which is shown and hidden independently of the first.
void SDKMgr::ShowBanner_2(const std::string& adPos) {
    if (Ad::AdMgr* ads = m_AdMGr.get(); ads != nullptr && ads->BannerManager_2() != nullptr) {
        ads->BannerManager_2()->ShowBanner(adPos);
    }
}

void SDKMgr::HideBanner_2() {
    if (Ad::AdMgr* ads = m_AdMGr.get(); ads != nullptr && ads->BannerManager_2() != nullptr) {
        ads->BannerManager_2()->HideAd();
    }
}

// The continuation is either moved into the slot's manager or run here, never both, so a game that
// waits for it can carry on without ads.
void SDKMgr::ShowInterstitial(const std::string& adPos, Action showNextAction,
                              bool isNoFillShowSelfAd) {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads != nullptr && ads->InterstitialManager() != nullptr) {
        ads->InterstitialManager()->ShowInterstitial(adPos, std::move(showNextAction),
                                                     isNoFillShowSelfAd);
    } else if (showNextAction) {
        showNextAction();
    }
}

// In the fallback only the reward runs; cancelAction and timeOutTips matter only when there is a
// slot.
void SDKMgr::ShowReward(Action rewardAction, const std::string& adPos, Action cancelAction,
                        const std::string& timeOutTips) {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads != nullptr && ads->RewardManager() != nullptr) {
        ads->RewardManager()->ShowReward(std::move(rewardAction), adPos, std::move(cancelAction),
                                         timeOutTips);
    } else if (rewardAction) {
        rewardAction();  // without a rewarded slot the reward is granted
    }
}

void SDKMgr::Event(std::string_view name) {
    Report::Event(name);
}

// ---- privacy -----------------------------------------------------------------------------

void SDKMgr::ShowGDPRConsentDialogAndWait() {
    if (Ad::AdMgr* ads = Ad::AdMgr::Instance()) {
        // The lambda captures nothing and calls a static method, so the answer can arrive after
        // this manager is gone.
        ads->ShowGDPRConsentDialogAndWait([](bool result) { GDPRAccpet(result); });
    }
}

void SDKMgr::ShowGDPRConsentDialogAndWait1() {
    if (SDKMgr* mgr = Instance()) {
        mgr->ShowGDPRConsentDialogAndWait();
    }
}

// Without an ad facade the region is unknown here, and the player gets the privacy page just like
// one outside the EEA.
void SDKMgr::ShowPrivacy() {
    Ad::AdMgr* ads = Ad::AdMgr::Instance();
    if (ads != nullptr && ads->IsEU()) {
        ShowGDPRConsentDialogAndWait1();
        return;
    }
    engine::Intents::OpenURL(Config::SDKConfig::Instance().Url_Privacy());
}

void SDKMgr::GDPRAccpet(bool result) {
    engine::Log::Info("GDPRAccpet Result: {}", result ? "True" : "False");
    Ad::AdMgr* ads = Ad::AdMgr::Instance();
    if (ads == nullptr) {
        return;
    }
    // The two flags are opposites: accepting stores true and sets npa to false, refusing stores
    // false and sets npa to true. With no facade the method has already returned and the answer is
    // not kept.
    ads->IsEUAccpetPersonalizedAds(result);
    ads->SetNpa(!result);
}

// ---- store and share ---------------------------------------------------------------------

void SDKMgr::Rate(std::string_view package) {
    Tools::SdkTools::Rate(package);
}

void SDKMgr::Download(std::string_view package) {
    Tools::SdkTools::Download(package);
}

void SDKMgr::ShareOther(std::string_view package) {
    Tools::SdkTools::ShareOther(package);
}

}  // namespace BriskSDK
