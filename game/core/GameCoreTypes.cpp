/*
 * Tells the engine's reflection which core components and fields exist, under the names given as
 * strings. There is no guard against repetition here: each call registers everything again, unlike
 * RegisterGameTypes, which covers the same types.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/core/Reflect.h"
#include "game/core/GameContext.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolList.h"
#include "game/core/SoundManager.h"

void RegisterGameCoreTypes() {
    engine::Register<GameContext>("GameContext");
    engine::Register<SoundManager>("SoundManager").Field("ResDir", &SoundManager::ResDir);
    engine::RegisterStruct<ObjectPool>()
        .Field("Name", &ObjectPool::Name)
        .Field("Prefab", &ObjectPool::Prefab)
        .Field("MaxCount", &ObjectPool::MaxCount);
    engine::Register<ObjectPoolList>("ObjectPoolList").Field("PoolList", &ObjectPoolList::PoolList);
}
