// BannerManagerBase: the banner slots' manager: a chain of network banners ending in the
// self-promotion banner. The first show request makes it show every banner the moment it
// loads; while the self-promotion banner is on screen a show request asks the network again,
// at most once every LoadBannerCDTime seconds, so that a network banner can replace it.
#pragma once

#include <string>
#include <vector>

#include "sdk/ads/AdManagerBase.h"

namespace BriskSDK::Ad {

class BannerManagerBase : public AdManagerBase {
public:
    Ad::ADType ADType() const override { return Ad::ADType::Banner; }

    /// Seconds between two reloads caused by a showing self-promotion banner.
    float LoadBannerCDTime() const { return m_LoadBannerCDTime; }
    void LoadBannerCDTime(float seconds) { m_LoadBannerCDTime = seconds; }

    /// Shows the slot's banner at `adPos` (the self-promotion banner included).
    void ShowBanner(const std::string& adPos);

protected:
    /// Builds the chain from the network identifiers and the self-promotion banner, every unit
    /// with `bannerSize` and `adPosition`.
    BannerManagerBase(bool isLoadedShow, adnet::AdSize bannerSize, adnet::AdPosition adPosition,
                      bool isLoadAdAtClose, bool isNpa, const std::vector<std::string>& networkIds);

    void ADType(Ad::ADType) override {}

private:
    float m_PreLoadBannerTime = kNever;
    float m_LoadBannerCDTime = 30.0f;
};

}  // namespace BriskSDK::Ad
