// RegisterSelfAdsTypes: the self-promotion components by name, so that scenes may place the
// manager and prefabs may carry a panel. Called by RegisterSdkAdsTypes.
#pragma once

namespace BriskSDK::SelfAds {

void RegisterSelfAdsTypes();

}  // namespace BriskSDK::SelfAds
