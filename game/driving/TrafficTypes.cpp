/*
 * Binds the names used in scene data to the C++ types and members of the driving code, through one
 * function that makes a fixed run of registration calls. Enums pair a string with each value,
 * components and the one plain struct pair a string with a member pointer, and a component with no
 * Field call is registered by name alone. The calls only describe types: no component is created
 * and no game state is read here.
 */
#include "game/driving/TrafficTypes.h"

#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/driving/AI.h"
#include "game/driving/AIBackTrigger.h"
#include "game/driving/AIFrontTrigger.h"
#include "game/driving/AISpeedTtigger.h"
#include "game/driving/AIType.h"
#include "game/driving/Autopilot.h"
#include "game/driving/CarAI.h"
#include "game/driving/DistantLook.h"
#include "game/driving/GamePlay.h"
#include "game/driving/LayerCollisions.h"
#include "game/driving/OpeningTraffic.h"
#include "game/driving/RoadSetting.h"
#include "game/driving/SpawnCar.h"
#include "game/driving/SpawnParent.h"
#include "game/driving/SpawnTime.h"
#include "game/driving/TriggerHideCar.h"
#include "game/driving/TriggerNextRoad.h"
#include "game/driving/TriggerScore.h"
#include "game/driving/Way.h"

// Each string stands apart from the C++ identifier beside it. Renaming a member makes its pointer
// fail to compile, but changing a string compiles without complaint and changes the registered
// name.
void RegisterTrafficTypes() {
    // The enum strings repeat the enumerators' spelling letter for letter, Chanage and Foure
    // included, so a corrected spelling on one side would no longer match the other.
    engine::RegisterEnum<AIType>({{"Vertical", AIType::Vertical}, {"Chanage", AIType::Chanage}});
    engine::RegisterEnum<Way>(
        {{"One", Way::One}, {"Two", Way::Two}, {"Three", Way::Three}, {"Foure", Way::Foure}});
    // CarAI is registered through ReuseableObject, where the other components here go straight to
    // engine::Register.
    ReuseableObject::Register<CarAI>("CarAI")
        .Field("type", &CarAI::type)
        .Field("way", &CarAI::way)
        .Field("roadWay", &CarAI::roadWay)
        .Field("speed", &CarAI::speed);
    engine::Register<AI>("AI");
    engine::Register<DistantLook>("DistantLook")
        .Field("standIn", &DistantLook::standIn)
        .Field("distance", &DistantLook::distance);
    engine::Register<AIFrontTrigger>("AIFrontTrigger");
    engine::Register<AIBackTrigger>("AIBackTrigger");
    engine::Register<AISpeedTtigger>("AISpeedTtigger");

    engine::Register<GamePlay>("GamePlay")
        .Field("spawnParent", &GamePlay::spawnParent)
        .Field("sprites", &GamePlay::sprites)
        .Field("levelLoader", &GamePlay::levelLoader)
        .Field("endlessOnly", &GamePlay::endlessOnly)
        .Field("parkingCar", &GamePlay::parkingCar);
    engine::Register<RoadSetting>("RoadSetting")
        .Field("roads", &RoadSetting::roads)
        .Field("roadWay", &RoadSetting::roadWay)
        .Field("distance", &RoadSetting::distance);
    engine::Register<SpawnParent>("SpawnParent").Field("spawnCars", &SpawnParent::spawnCars);
    engine::Register<SpawnCar>("SpawnCar").Field("strs", &SpawnCar::strs);
    engine::Register<SpawnTime>("SpawnTime")
        .Field("restartime", &SpawnTime::restartime)
        .Field("AddTime", &SpawnTime::AddTime);
    engine::Register<TriggerHideCar>("TriggerHideCar");
    engine::Register<TriggerNextRoad>("TriggerNextRoad");
    engine::Register<TriggerScore>("TriggerScore");
    engine::Register<OpeningTraffic>("OpeningTraffic")
        .Field("spawnParent", &OpeningTraffic::spawnParent)
        .Field("strs", &OpeningTraffic::strs);
    // LayerPair is a plain value with two members, not a component, so it goes through
    // RegisterStruct and takes no name string.
    engine::RegisterStruct<LayerPair>().Field("a", &LayerPair::a).Field("b", &LayerPair::b);
    engine::Register<LayerCollisions>("LayerCollisions").Field("ignore", &LayerCollisions::ignore);
    engine::Register<Autopilot>("Autopilot");
}
