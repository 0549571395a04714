/*
 * Binds the self-promotion component types to the string names under which the engine's reflection
 * knows them, and exposes the three tunable fields of the pulse.
 */
#include "sdk/selfads/RegisterSelfAdsTypes.h"

#include "engine/core/Reflect.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/IconAni.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {

// Scenes and prefabs refer to these strings, so a class may be renamed freely but its string has
// to stay as the data spells it.
void RegisterSelfAdsTypes() {
    engine::Register<SelfAdsMgr>("SelfAdsMgr");
    engine::Register<SdkSelfAds>("SdkSelfAds");
    engine::Register<FullSelfAdsPanel>("FullSelfAdsPanel");
    engine::Register<FullCenterSelfAdsPanel>("FullCenterSelfAdsPanel");
    engine::Register<MoreSelfAdsPanel>("MoreSelfAdsPanel");
    // The game's screens have a pulse of their own; this one is the SDK's.
    engine::Register<IconAni>("SelfAdsIconAni")
        .Field("maxSize", &IconAni::maxSize)
        .Field("minSize", &IconAni::minSize)
        .Field("loopTime", &IconAni::loopTime);
}

}  // namespace BriskSDK::SelfAds
