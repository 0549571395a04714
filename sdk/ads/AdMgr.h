// AdMgr: the advertising facade component, one per process, kept across scene loads. It starts
// advertising in a fixed order — the four slot managers built with the stored consent, consent
// settled for players who may be in the EEA (the dialog on their first start), the network
// client initialised (at most 30 s awaited), then the first requests of each slot a little
// apart — and holds the decisions that cut across the managers: remove-ads, and the consent
// that becomes every request's "npa" flag. It also hosts every ad routine (the units' request
// time-outs among them) and feeds the advertising network client this world's clock.
//
// The application makes it once at start-up (Create); asking for it (Instance) never makes one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class World;
}

namespace adnet {
class AdClient;
class AdClientPump;
struct InitializationStatus;
}  // namespace adnet

namespace BriskSDK::Config {
class SDKConfig;
}

namespace BriskSDK::Ad {

class BannerManager;
class BannerManager2;
class InterstitialManager;
class RewardManager;

class AdMgr : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AdMgr";

    // Preference keys (integers).
    static constexpr const char* RemoveAdsStr = "RemoveAds";
    static constexpr const char* EU = "EU";
    static constexpr const char* SureEU = "SureEU";
    static constexpr const char* EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";

    /// How long the network client's initialisation is awaited, in seconds of real time.
    static constexpr float kInitializeTimeOutSeconds = 30.0f;
    /// The first requests: banner, second banner, interstitial, rewarded, each after its wait.
    static constexpr float kFirstBannerWait = 1.0f;
    static constexpr float kSecondBannerWait = 0.5f;
    static constexpr float kInterstitialWait = 0.5f;
    static constexpr float kRewardWait = 2.0f;

    /// Makes the facade in `world`: an "AdMgr" object kept across scene loads that feeds
    /// `client` this world's clock (unless the world already feeds it). A facade that exists
    /// already is returned as it is.
    static AdMgr* Create(engine::World& world, std::shared_ptr<adnet::AdClient> client);

    /// The facade, or null before Create (or once its world has ended).
    static AdMgr* Instance();

    /// The advertising network client the units load from: the process's client (the one the
    /// application gave Create, unless a test has installed another since).
    static std::shared_ptr<adnet::AdClient> Client();

    AdMgr();
    ~AdMgr() override;

    void Awake() override;
    void OnDestroy() override;

    /// The start-up: managers, consent, the client, the first requests. Once.
    void Init(std::shared_ptr<Config::SDKConfig> sdkConfig);

    // The four slots; present after Init.
    Ad::BannerManager* BannerManager() const { return m_BannerManager.get(); }
    Ad::BannerManager2* BannerManager_2() const { return m_BannerManager_2.get(); }
    Ad::InterstitialManager* InterstitialManager() const { return m_InterstitialManager.get(); }
    Ad::RewardManager* RewardManager() const { return m_RewardManager.get(); }

    /// Ads are removed (banners and interstitials; rewarded ads stay).
    bool IsRemoveAds();
    /// Removes banners and interstitials for good; stored and saved at once.
    void SetRemoveAds();
    /// The player is treated as an EEA player: the privacy entry shows the consent dialog.
    bool IsEU();
    void IsEU(bool isEU);
    /// Consent is settled; later start-ups skip the check.
    bool IsSureEU();
    void IsSureEU(bool isSureEU);
    /// Personalised ads are accepted; the managers are built with npa = not this.
    bool IsEUAccpetPersonalizedAds();
    void IsEUAccpetPersonalizedAds(bool accepted);

    /// Passes the npa flag to the four managers (banner, second banner, interstitial, rewarded).
    void SetNpa(bool isNpa);
    /// Shows the consent dialog with its three policy links; `gdprAction` hears the answer
    /// (true: personalised ads accepted).
    void ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction);
    /// Shows the terms dialog; its close runs the consent-or-initialise step in the next frame.
    void ShowTermsService();

    /// The start-up steps so far (diagnostics, tests).
    bool IsLoadAds() const { return m_IsLoadAds; }
    bool IsExecuteLoadMobileAds() const { return m_IsExecuteLoadMobileAds; }

private:
    void PumpClient(engine::World& world, std::shared_ptr<adnet::AdClient> client);

    void CreateAdManager(bool isNpa);
    void RequestGDRPOrCreateAndLoads();
    void RequestGDRP();
    void EEAAnswered(bool possiblyInEEA);
    void GDRPAccpet(bool isAccpetPersonalizedAds);
    void InitMobileAds();
    engine::Routine InitializeTimeOut();
    void HandleInitCompleteAction(const adnet::InitializationStatus& status);
    void LoadMobileAds();
    void LoadAdsEx();
    void LoadAds();
    engine::Routine LoadAdsStaggered();
    /// Applies remove-ads to the banner and interstitial managers.
    void RemoveAdsFromManagers();

    /// A stored flag through its cache: read once, written through.
    bool ReadFlag(int& cache, const char* key, int absent);
    void WriteFlag(int& cache, const char* key, bool value);

    static engine::Ref<AdMgr> m_AdMgr;

    int m_IsRemoveAds = -1;
    std::shared_ptr<Config::SDKConfig> m_SdkConfig;
    bool m_IsExecuteLoadMobileAds = false;
    engine::Coroutine ie_InitializeTimeOut;
    std::unique_ptr<Ad::BannerManager> m_BannerManager;
    std::unique_ptr<Ad::BannerManager2> m_BannerManager_2;
    std::unique_ptr<Ad::InterstitialManager> m_InterstitialManager;
    std::unique_ptr<Ad::RewardManager> m_RewardManager;
    bool m_IsLoadAds = false;
    int m_EU = -1;
    int m_SureEU = -1;
    int m_EU_AccpetPersonalizedAds = -1;

    bool m_Inited = false;
    std::unique_ptr<adnet::AdClientPump> m_ClientPump;
    /// Callbacks from other threads and late answers hold this weakly.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace BriskSDK::Ad
