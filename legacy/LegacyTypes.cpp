/*
 * Ties each component class and its listed members to fixed strings in the engine's type registry.
 * The strings are separate from the C++ names, so renaming a member leaves its registered name as
 * it was until the string is changed too.
 */
#include "legacy/LegacyTypes.h"

#include "engine/core/Reflect.h"
#include "legacy/CamFollowQuor.h"
#include "legacy/LoadLevelUnDestroyQuor.h"
#include "legacy/QuorAds.h"
#include "legacy/QuorCheck.h"

void RegisterLegacyTypes() {
    engine::Register<QuorAds>("QuorAds")
        .Field("gameImg", &QuorAds::gameImg)
        .Field("gameClose", &QuorAds::gameClose);
    engine::Register<QuorCheck>("QuorCheck");
    engine::Register<LoadLevelUnDestroyQuor>("LoadLevelUnDestroyQuor");
    engine::Register<CamFollowQuor>("CamFollowQuor")
        .Field("distance", &CamFollowQuor::distance)
        .Field("height", &CamFollowQuor::height)
        .Field("heightDamping", &CamFollowQuor::heightDamping)
        .Field("offset", &CamFollowQuor::offset)
        .Field("minFov", &CamFollowQuor::minFov)
        .Field("maxFov", &CamFollowQuor::maxFov)
        .Field("brakeFov", &CamFollowQuor::brakeFov)
        .Field("speedDamp", &CamFollowQuor::speedDamp);
}
