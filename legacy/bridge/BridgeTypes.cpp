/*
 * Binds the name "Ads" to the component class through engine reflection.
 */
#include "legacy/bridge/BridgeTypes.h"

#include "engine/core/Reflect.h"
#include "legacy/bridge/Ads.h"

void RegisterBridgeTypes() {
    engine::Register<Ads>("Ads");
}
