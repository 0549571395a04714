/*
 * Gives each of the two banner slots its own three network identifiers, read from the shared
 * configuration while the manager is constructed. The list is a temporary that lives only until
 * the base constructor returns, so whatever is needed later must be copied there.
 */
#include "sdk/ads/BannerManager.h"

#include "sdk/core/Config/SDKConfig.h"

namespace BriskSDK::Ad {

using Config::SDKConfig;

BannerManager::BannerManager(bool isLoadedShow, adnet::AdSize bannerSize,
                             adnet::AdPosition adPosition, bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, bannerSize, adPosition, isLoadAdAtClose, isNpa,
                        {SDKConfig::Instance().BannerID1(), SDKConfig::Instance().BannerID2(),
                         SDKConfig::Instance().BannerID3()}) {}

BannerManager2::BannerManager2(bool isLoadedShow, adnet::AdSize bannerSize,
                               adnet::AdPosition adPosition, bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, bannerSize, adPosition, isLoadAdAtClose, isNpa,
                        {SDKConfig::Instance().BannerID2_1(), SDKConfig::Instance().BannerID2_2(),
                         SDKConfig::Instance().BannerID2_3()}) {}

}  // namespace BriskSDK::Ad
