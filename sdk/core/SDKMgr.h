// SDKMgr: the SDK's entry, one per process and kept across scene loads. InitSDK starts the
// whole SDK once — the packaged "appConfig.json", the self-promotion catalogue, the cloud
// service's dependency check and the ad facade, in that order — and the remote configuration,
// arriving later, may replace the catalogue. The game reaches ads, the privacy entry, store
// links and sharing through it; without the ad slots the ad calls fall back (banners: nothing;
// an interstitial: its continuation runs at once; a rewarded ad: the reward is granted).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/core/ISDK.h"
#include "services/cloud/CloudTypes.h"

namespace BriskSDK {

class FireBaseMgr;

namespace Config {
class SDKConfig;
}
namespace Ad {
class AdMgr;
}
namespace SelfAds {
class SelfAdsMgr;
}

class SDKMgr final : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    /// Purchase product kinds: none in this system (the purchase configuration is ignored).
    enum class ProductType {};
    using PayConfig = std::map<std::string, ProductType>;

    static constexpr const char* kObjectName = "SDKMgr";
    /// The remote-configuration key that carries the self-promotion catalogue.
    static constexpr const char* SelfGamesConfigKey = "SelfGamesConfig";
    /// Preference key: present once the SDK has started on this device.
    static constexpr const char* InitSDKFirst = "InitSDKFirst";

    /// The entry: the one known, else one found in the loaded scenes, else a new "SDKMgr"
    /// object kept across scene loads. Null only without a running world.
    static SDKMgr* Instance();

    /// Starts the SDK; a second call does nothing. `sdkConfig` goes to the ad facade (its
    /// banner and pre-load flags); `payConfig` is ignored.
    void InitSDK(std::unique_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig,
                 PayConfig payConfig = {});
    bool IsInitedSDK() const { return m_IsInitedSDK; }

    /// True while the "InitSDKFirst" preference does not exist; writing stores 1 or 0 there.
    bool IsInitSDKFirst() const;
    void IsInitSDKFirst(bool first);

    // Ads, forwarded to the facade's slots.
    void ShowBanner(const std::string& adPos);
    void HideBanner();
    void ShowBanner_2(const std::string& adPos);
    void HideBanner_2();
    void ShowInterstitial(const std::string& adPos, Action showNextAction, bool isNoFillShowSelfAd);
    void ShowReward(Action rewardAction, const std::string& adPos, Action cancelAction,
                    const std::string& timeOutTips);

    /// The game's own analytics event.
    void Event(std::string_view name);

    /// The consent dialog; its answer goes to GDPRAccpet.
    void ShowGDPRConsentDialogAndWait();
    static void ShowGDPRConsentDialogAndWait1();
    /// The privacy entry: the consent dialog for an EEA player, else the privacy page.
    static void ShowPrivacy();
    /// Stores a consent answer given through the privacy entry and passes on its npa flag.
    static void GDPRAccpet(bool result);

    // Store and share actions.
    static void Rate(std::string_view package);
    static void Download(std::string_view package);
    static void ShareOther(std::string_view package);

    /// What InitSDK set up (null before). The cloud manager is the shared one.
    FireBaseMgr* fireBaseMgr() const;
    SelfAds::SelfAdsMgr* selfAdsMgr() const;
    Ad::AdMgr* adMgr() const;
    ISDK* sdk() const { return m_SDK.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void InitAppConfig();
    /// The fetch callback: the work runs in the next frame.
    void RemoteConfigFetched(cloud::LastFetchStatus status);

    static engine::Ref<SDKMgr> m_SDKMgr;

    engine::Ref<SelfAds::SelfAdsMgr> m_SelfAdsMgr;
    engine::Ref<Ad::AdMgr> m_AdMGr;
    std::unique_ptr<ISDK> m_SDK;
    bool m_IsInitedSDK = false;
    bool m_IsInitSDKFirst = false;
};

}  // namespace BriskSDK
