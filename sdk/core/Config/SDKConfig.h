// SDKConfig: the SDK's configuration: ad identifiers of every slot in a release and a test
// variant and the switch between them, banner sizes and positions, pre-load flags, the game's
// package and its privacy and terms links. A game replaces what it needs in a subclass
// (SDKConfigImp); the shared instance is one of those.
#pragma once

#include <memory>
#include <string>

#include "sdk/core/Config/ConfigProperty.h"
#include "services/adnet/AdTypes.h"

namespace BriskSDK::Config {

// Stores each setting behind a virtual getter and setter with a private field of its own, and
// computes the identifiers in use from them. Each computed getter asks IsTest on every call and
// then reads the t_ or the r_ property, so a changed flag shows on the next call but not in
// strings already returned. A subclass that overrides a property brings a second field with its
// own default; virtual calls then reach that field and the base default no longer counts. Instance
// creates the shared object without a lock.
class SDKConfig {
public:
    /// The advertising network's published test identifiers (they always serve test ads).
    static constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
    // Default of all six t_ banner properties and of r_BannerID1, so in test mode even slots whose
    // release identifier is empty have a banner.
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    // Also the default of r_InterstitialAdID1: a configuration that does not replace that property
    // uses the test identifier in release mode too.
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    // Like the interstitial one, it fills release slot 1 as well as the three test slots until a
    // subclass replaces it.
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";

    SDKConfig() = default;
    // Virtual because the shared SDKConfigImp is destroyed through a pointer to this base class.
    virtual ~SDKConfig() = default;
    // Copying through the base would lose the fields a subclass adds for its overrides.
    SDKConfig(const SDKConfig&) = delete;
    SDKConfig& operator=(const SDKConfig&) = delete;

    /// The shared configuration, made as an SDKConfigImp on first use.
    static SDKConfig& Instance();
    /// Replaces the shared configuration by a fresh SDKConfigImp.
    static void Reset();

    // Stored properties; an empty string means "none".
    BRISK_CONFIG_PROPERTY(bool, IsTest, false)
    BRISK_CONFIG_PROPERTY(std::string, Url_Privacy, "https://privacy.brisksdk.example/policy")
    BRISK_CONFIG_PROPERTY(std::string, ServiceLink, "https://policies.google.com/terms")
    BRISK_CONFIG_PROPERTY(std::string, r_Appid, kTestAppId)
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID1, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID2, "")
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID3, "")
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID2_1, "")
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID2_2, "")
    BRISK_CONFIG_PROPERTY(std::string, r_BannerID2_3, "")
    BRISK_CONFIG_PROPERTY(std::string, r_InterstitialAdID1, kTestInterstitialId)
    BRISK_CONFIG_PROPERTY(std::string, r_InterstitialAdID2, "")
    BRISK_CONFIG_PROPERTY(std::string, r_InterstitialAdID3, "")
    BRISK_CONFIG_PROPERTY(std::string, r_RewardedAdID1, kTestRewardedId)
    BRISK_CONFIG_PROPERTY(std::string, r_RewardedAdID2, "")
    BRISK_CONFIG_PROPERTY(std::string, r_RewardedAdID3, "")
    BRISK_CONFIG_PROPERTY(std::string, r_SelfAds_BannerID, "SelfAd_Banner")
    BRISK_CONFIG_PROPERTY(std::string, r_SelfAds_InterstitialAdID, "SelfAd_Inters")
    BRISK_CONFIG_PROPERTY(std::string, r_SelfAds_RewardAdID, "SelfAd_Reward")
    BRISK_CONFIG_PROPERTY(std::string, r_PackageName, "com.brisksdk.example.demo")
    BRISK_CONFIG_PROPERTY(std::string, t_Appid, kTestAppId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID1, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID2, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID3, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID2_1, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID2_2, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_BannerID2_3, kTestBannerId)
    BRISK_CONFIG_PROPERTY(std::string, t_InterstitialAdID1, kTestInterstitialId)
    BRISK_CONFIG_PROPERTY(std::string, t_InterstitialAdID2, kTestInterstitialId)
    BRISK_CONFIG_PROPERTY(std::string, t_InterstitialAdID3, kTestInterstitialId)
    BRISK_CONFIG_PROPERTY(std::string, t_RewardedAdID1, kTestRewardedId)
    BRISK_CONFIG_PROPERTY(std::string, t_RewardedAdID2, kTestRewardedId)
    BRISK_CONFIG_PROPERTY(std::string, t_RewardedAdID3, kTestRewardedId)
    BRISK_CONFIG_PROPERTY(std::string, t_SelfAds_BannerID, "SelfAd_Banner")
    BRISK_CONFIG_PROPERTY(std::string, t_SelfAds_InterstitialAdID, "SelfAd_Inters")
    BRISK_CONFIG_PROPERTY(std::string, t_SelfAds_RewardAdID, "SelfAd_Reward")
    BRISK_CONFIG_PROPERTY(std::string, t_PackageName, "io.lanerunner.game.test")
    BRISK_CONFIG_PROPERTY(bool, IsBannerLoadedShow, true)
    BRISK_CONFIG_PROPERTY(bool, IsBannerLoadedShow_2, false)
    BRISK_CONFIG_PROPERTY(adnet::AdSize, BannerSize, adnet::AdSize::Banner)
    BRISK_CONFIG_PROPERTY(adnet::AdSize, BannerSize_2, adnet::AdSize::MediumRectangle)
    BRISK_CONFIG_PROPERTY(adnet::AdPosition, BannerAdPosition, adnet::AdPosition::Bottom)
    BRISK_CONFIG_PROPERTY(adnet::AdPosition, BannerAdPosition_2, adnet::AdPosition::Top)
    BRISK_CONFIG_PROPERTY(bool, IsLoadReward_AtStartGame, true)
    BRISK_CONFIG_PROPERTY(bool, IsLoadReward_AtClose, true)
    BRISK_CONFIG_PROPERTY(bool, IsLoadBanner_AtStartGame, true)
    BRISK_CONFIG_PROPERTY(bool, IsLoadBanner_AtStartGame_2, true)
    BRISK_CONFIG_PROPERTY(bool, IsLoadInterstitial_AtStartGame, true)
    BRISK_CONFIG_PROPERTY(bool, IsLoadInterstitial_AtClose, true)
    BRISK_CONFIG_PROPERTY(bool, IsInitIAP, true)

public:
    // Computed identifiers: the t_ property in test mode, the r_ property otherwise, both read
    // through the virtual properties so that a subclass's values win.
    std::string AppID() const { return IsTest() ? t_Appid() : r_Appid(); }
    // SDKConfigImp overrides r_BannerID1 with an empty default and its constructor does not set
    // it, so release mode gives "" (none) while test mode gives kTestBannerId.
    std::string BannerID1() const { return IsTest() ? t_BannerID1() : r_BannerID1(); }
    // With the defaults this is empty in release mode and kTestBannerId in test mode, so callers
    // have to handle both.
    std::string BannerID2() const { return IsTest() ? t_BannerID2() : r_BannerID2(); }
    std::string BannerID3() const { return IsTest() ? t_BannerID3() : r_BannerID3(); }
    // BannerID2_1 and BannerID2 are separate properties; setting one leaves the other unchanged.
    std::string BannerID2_1() const { return IsTest() ? t_BannerID2_1() : r_BannerID2_1(); }
    std::string BannerID2_2() const { return IsTest() ? t_BannerID2_2() : r_BannerID2_2(); }
    std::string BannerID2_3() const { return IsTest() ? t_BannerID2_3() : r_BannerID2_3(); }
    // For SDKConfigImp the release value is the one its constructor stores through the overridden
    // setter; the test value still comes from this class.
    std::string InterstitialAdID1() const {
        return IsTest() ? t_InterstitialAdID1() : r_InterstitialAdID1();
    }
    // In test mode slots 1, 2 and 3 return the same identifier by default, so the identifier alone
    // cannot tell which slot it came from.
    std::string InterstitialAdID2() const {
        return IsTest() ? t_InterstitialAdID2() : r_InterstitialAdID2();
    }
    std::string InterstitialAdID3() const {
        return IsTest() ? t_InterstitialAdID3() : r_InterstitialAdID3();
    }
    // Example with SDKConfigImp: IsTest false gives the game's own identifier, IsTest true gives
    // kTestRewardedId, since t_RewardedAdID1 is not overridden.
    std::string RewardedAdID1() const { return IsTest() ? t_RewardedAdID1() : r_RewardedAdID1(); }
    std::string RewardedAdID2() const { return IsTest() ? t_RewardedAdID2() : r_RewardedAdID2(); }
    std::string RewardedAdID3() const { return IsTest() ? t_RewardedAdID3() : r_RewardedAdID3(); }
    // Both variants default to "SelfAd_Banner", so switching IsTest changes nothing here until one
    // of them is set.
    std::string SelfAds_BannerID() const {
        return IsTest() ? t_SelfAds_BannerID() : r_SelfAds_BannerID();
    }
    std::string SelfAds_InterstitialAdID() const {
        return IsTest() ? t_SelfAds_InterstitialAdID() : r_SelfAds_InterstitialAdID();
    }
    // The properties behind this getter are spelled RewardAdID, without the "ed"; an override has
    // to use that spelling.
    std::string SelfAds_RewardedAdID() const {
        return IsTest() ? t_SelfAds_RewardAdID() : r_SelfAds_RewardAdID();
    }
    // With SDKConfigImp this gives "io.lanerunner.game" in release mode and
    // "io.lanerunner.game.test" in test mode.
    std::string PackageName() const { return IsTest() ? t_PackageName() : r_PackageName(); }

private:
    // Sole owner of the shared object; null until the first call of Instance or Reset.
    static std::unique_ptr<SDKConfig> instance;
};

}  // namespace BriskSDK::Config
