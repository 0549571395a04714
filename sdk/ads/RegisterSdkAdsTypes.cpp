/*
 * Registers the ad manager component as "AdMgr" and then lets the self-promotion part register its
 * own types.
 */
#include "sdk/ads/RegisterSdkAdsTypes.h"

#include "engine/core/Reflect.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/selfads/RegisterSelfAdsTypes.h"

namespace BriskSDK {

void RegisterSdkAdsTypes() {
    engine::Register<Ad::AdMgr>("AdMgr");
    SelfAds::RegisterSelfAdsTypes();
}

}  // namespace BriskSDK
