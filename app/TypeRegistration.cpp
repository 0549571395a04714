/*
 * Runs the registration functions of the engine, SDK, bridge, game and legacy layers once per
 * process; a static flag turns later calls into no-ops.
 */
#include "app/TypeRegistration.h"

#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameTypes.h"
#include "legacy/LegacyTypes.h"
#include "legacy/bridge/BridgeTypes.h"
#include "sdk/ads/RegisterSdkAdsTypes.h"
#include "sdk/core/RegisterSdkCoreTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the registrations run, so a call made from inside one of them returns above
    // instead of starting the list again.
    done = true;
    // Each layer registers its own types; the order follows the layers.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    BriskSDK::RegisterSdkCoreTypes();
    BriskSDK::RegisterSdkAdsTypes();
    RegisterBridgeTypes();
    RegisterGameTypes();
    RegisterLegacyTypes();
}

}  // namespace app
