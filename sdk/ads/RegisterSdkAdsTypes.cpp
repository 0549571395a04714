#include "sdk/ads/RegisterSdkAdsTypes.h"

#include "engine/core/Reflect.h"
#include "sdk/ads/AdMgr.h"

namespace BriskSDK {

void RegisterSdkAdsTypes() {
    engine::Register<Ad::AdMgr>("AdMgr");
}

}  // namespace BriskSDK
