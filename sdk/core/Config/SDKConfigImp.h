// SDKConfigImp: this game's SDK configuration: its privacy page, its ad identifiers and its
// package. It replaces exactly the properties below; the rest keep the SDK's defaults.
#pragma once

#include <string>

#include "sdk/core/Config/SDKConfig.h"

class SDKConfigImp : public BriskSDK::Config::SDKConfig {
public:
    SDKConfigImp();

    BRISK_CONFIG_OVERRIDE(std::string, Url_Privacy, "")
    BRISK_CONFIG_OVERRIDE(std::string, ServiceLink, "")
    BRISK_CONFIG_OVERRIDE(std::string, r_Appid, "")
    BRISK_CONFIG_OVERRIDE(std::string, r_BannerID1, "")
    BRISK_CONFIG_OVERRIDE(std::string, r_BannerID2_1, "")
    BRISK_CONFIG_OVERRIDE(std::string, r_InterstitialAdID1, "")
    BRISK_CONFIG_OVERRIDE(std::string, r_RewardedAdID1, "")
    BRISK_CONFIG_OVERRIDE(bool, IsBannerLoadedShow_2, false)
    BRISK_CONFIG_OVERRIDE(bool, IsLoadBanner_AtStartGame, false)
    BRISK_CONFIG_OVERRIDE(bool, IsLoadReward_AtStartGame, false)
    BRISK_CONFIG_OVERRIDE(bool, IsLoadReward_AtClose, false)
    BRISK_CONFIG_OVERRIDE(std::string, r_PackageName, "")
    BRISK_CONFIG_OVERRIDE(bool, IsInitIAP, false)
};
