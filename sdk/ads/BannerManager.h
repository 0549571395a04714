// BannerManager and BannerManager2: the two banner slots. They differ only in the configured
// identifiers they chain (BannerID1..3 and BannerID2_1..2_3); both end in the self-promotion
// banner.
#pragma once

#include "sdk/ads/BannerManagerBase.h"

namespace BriskSDK::Ad {

class BannerManager final : public BannerManagerBase {
public:
    BannerManager(bool isLoadedShow, adnet::AdSize bannerSize, adnet::AdPosition adPosition,
                  bool isLoadAdAtClose, bool isNpa);
};

class BannerManager2 final : public BannerManagerBase {
public:
    BannerManager2(bool isLoadedShow, adnet::AdSize bannerSize, adnet::AdPosition adPosition,
                   bool isLoadAdAtClose, bool isNpa);
};

}  // namespace BriskSDK::Ad
