/*
 * Registers the whole game's types in one guarded call: the core and GamePlay directly, the rest
 * through each folder's own function. A new component has to be added here or in one of those
 * functions before a scene can name it.
 */
#include "game/core/GameTypes.h"

#include "engine/core/Reflect.h"
#include "game/camera/CameraTypes.h"
#include "game/core/GameContext.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolList.h"
#include "game/core/SoundManager.h"
#include "game/driving/DrivingTypes.h"
#include "game/driving/GamePlay.h"
#include "game/driving/TrafficTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/ui/GarageTypes.h"
#include "game/ui/ScreenTypes.h"

void RegisterGameTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the work starts, so a nested call returns at once and does not register twice.
    done = true;
    engine::Register<GameContext>("GameContext");
    engine::Register<SoundManager>("SoundManager").Field("ResDir", &SoundManager::ResDir);
    engine::RegisterStruct<ObjectPool>()
        .Field("Name", &ObjectPool::Name)
        .Field("Prefab", &ObjectPool::Prefab)
        .Field("MaxCount", &ObjectPool::MaxCount);
    engine::Register<ObjectPoolList>("ObjectPoolList").Field("PoolList", &ObjectPoolList::PoolList);
    engine::Register<GamePlay>("GamePlay");
    RegisterDrivingTypes();
    RegisterScreenTypes();
    RegisterGarageTypes();
    RegisterTrafficTypes();
    RegisterLevelTypes();
    RegisterCameraTypes();
}
