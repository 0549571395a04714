#include "legacy/LegacyTypes.h"

#include "engine/core/Reflect.h"
#include "game/core/GameContext.h"
#include "legacy/GameInterfaceImp.h"
#include "legacy/bridge/Ads.h"

void RegisterLegacyTypes() {
    engine::Register<Ads>("Ads");
    GameContext::SetRewardReceiverFactory([] { return std::make_unique<GameInterfaceImp>(); });
}
