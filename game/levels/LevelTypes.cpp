/*
 * Publishes the level mode's component classes to the engine by name, each with a chain that ties
 * text names to member pointers. RegisterLevelTypes is the way in and runs three file-local
 * groups: the parking mission, the checkpoint course, then the car with its trailer. A member left
 * out of a chain gets no name here, which keeps run-time state apart from what a scene sets. The
 * text names are plain strings, so renaming a C++ member does not rename its field.
 */
#include "game/levels/LevelTypes.h"

#include "engine/core/Reflect.h"
#include "game/camera/CameraType.h"
#include "game/driving/CurrentCarLook.h"
#include "game/driving/ParkingCar.h"
#include "game/driving/SkidMarks.h"
#include "game/driving/SkidTrail.h"
#include "game/driving/Trailer.h"
#include "game/driving/TrailerCamera.h"
#include "game/driving/TrailerConnection.h"
#include "game/levels/ArrowFollow.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/FlashLight.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LoadLevelUnDestroy.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/TimeDown.h"
#include "game/levels/Timer.h"
#include "game/levels/TriggerFrontBack.h"
#include "game/levels/UIGameStart.h"
#include "game/ui/LevelHud.h"

namespace {

void RegisterParkingTypes() {
    // Gives the two zone kinds names for the triggerType field of TriggerFrontBack below. The
    // object tags "Front" and "Back" that its Mark compares are separate strings, so changing a
    // name here leaves the tags as they are.
    engine::RegisterEnum<TriggerType>({{"Front", TriggerType::Front}, {"Back", TriggerType::Back}});
    // CollisionCount, the corner and zone flags, isFinish, FinisheD and Score are left out because
    // they change during play. ParkRenderer and As are left out too, since OnEnable and Start fill
    // them. The spellings canLoadinnn and CollistionCountText follow the members, and data using
    // these names has to match them letter for letter.
    engine::Register<ParkingManager>("ParkingManager")
        .Field("canLoadinnn", &ParkingManager::canLoadinnn)
        .Field("_text", &ParkingManager::_text)
        .Field("AlarmSound", &ParkingManager::AlarmSound)
        .Field("clipLost", &ParkingManager::clipLost)
        .Field("CollisionScore0", &ParkingManager::CollisionScore0)
        .Field("CollisionScore1", &ParkingManager::CollisionScore1)
        .Field("CollisionScore2", &ParkingManager::CollisionScore2)
        .Field("CollistionCountText", &ParkingManager::CollistionCountText)
        .Field("Controller", &ParkingManager::Controller)
        .Field("CountDownText", &ParkingManager::CountDownText)
        .Field("minutes", &ParkingManager::minutes)
        .Field("seconds", &ParkingManager::seconds)
        .Field("timeLimit", &ParkingManager::timeLimit)
        .Field("TimerCountMen", &ParkingManager::TimerCountMen);
    // A corner needs both values to count: CheckLayout skips a trigger whose tNum is outside 1 to
    // 4, such as the default 0, or whose tManager is a different manager.
    engine::Register<ParkingTrigger>("ParkingTrigger")
        .Field("tNum", &ParkingTrigger::tNum)
        .Field("tManager", &ParkingTrigger::tManager);
    // Without a manager, Mark returns at once and the zone reports nothing.
    engine::Register<TriggerFrontBack>("TriggerFrontBack")
        .Field("manager", &TriggerFrontBack::manager)
        .Field("triggerType", &TriggerFrontBack::triggerType);
    engine::Register<CollisionItem>("CollisionItem");
    // minutes and seconds are the starting time and then count down in place, so 1 and 30 start
    // the clock at 1:30. The private failed_ gets no name.
    engine::Register<TimeDown>("TimeDown")
        .Field("_text", &TimeDown::_text)
        .Field("seconds", &TimeDown::seconds)
        .Field("minutes", &TimeDown::minutes);
    engine::Register<UIGameStart>("UIGameStart")
        .Field("g1", &UIGameStart::g1)
        .Field("g2", &UIGameStart::g2)
        .Field("g3", &UIGameStart::g3);
    engine::Register<LevelHud>("LevelHud")
        .Field("panel", &LevelHud::panel)
        .Field("countdownPanel", &LevelHud::countdownPanel)
        .Field("countdownText", &LevelHud::countdownText)
        .Field("timeLimitPanel", &LevelHud::timeLimitPanel)
        .Field("timeLimitText", &LevelHud::timeLimitText)
        .Field("clockPlate", &LevelHud::clockPlate)
        .Field("plateGap", &LevelHud::plateGap)
        .Field("collisionText", &LevelHud::collisionText)
        .Field("alarmSound", &LevelHud::alarmSound)
        .Field("lostClip", &LevelHud::lostClip);
    // The two lists add up: Awake appends the objects made from LevelPrefabs behind those already
    // in Levels, so two scene layouts and three paths cover levels 1 to 5.
    engine::Register<LevelLoader>("LevelLoader")
        .Field("Levels", &LevelLoader::Levels)
        .Field("LevelPrefabs", &LevelLoader::LevelPrefabs);
    // No fields to set: its one data member is the static Instance, which Awake assigns.
    engine::Register<LoadLevelUnDestroy>("LoadLevelUnDestroy");
}

void RegisterCourseTypes() {
    engine::Register<CheckpointManager>("CheckpointManager")
        .Field("checkpoints", &CheckpointManager::checkpoints);
    engine::Register<Checkpoint>("Checkpoint")
        .Field("maxSize", &Checkpoint::maxSize)
        .Field("minSize", &Checkpoint::minSize)
        .Field("delayTime", &Checkpoint::delayTime)
        .Field("speed", &Checkpoint::speed);
    // fRight and fLeft are named because the scene decides the first side. The target comes in
    // through SetTarget instead, and the distances and isActive stay unnamed as well.
    engine::Register<FlashLight>("FlashLight")
        .Field("flashLights", &FlashLight::flashLights)
        .Field("flashTime", &FlashLight::flashTime)
        .Field("fRight", &FlashLight::fRight)
        .Field("fLeft", &FlashLight::fLeft);
    engine::Register<ArrowFollow>("ArrowFollow");
    engine::Register<ArrowAim>("ArrowAim");
    // The label is the one thing set from outside; Start and Update compute the other members.
    engine::Register<Timer>("Timer").Field("timerLabel", &Timer::timerLabel);
}

void RegisterLevelCarTypes() {
    // Each enumerator is paired with its name by hand, so a new CameraType value has no name until
    // it is added to this list.
    engine::RegisterEnum<CameraType>({{"Left", CameraType::Left},
                                      {"Right", CameraType::Right},
                                      {"Center", CameraType::Center},
                                      {"Back", CameraType::Back},
                                      {"Forward", CameraType::Forward}});
    engine::Register<CurrentCarLook>("CurrentCarLook");
    engine::Register<ParkingCar>("ParkingCar")
        .Field("wheelColliders", &ParkingCar::wheelColliders)
        .Field("wheelTransforms", &ParkingCar::wheelTransforms)
        .Field("maxMotorTorque", &ParkingCar::maxMotorTorque)
        .Field("maxBrakeTorque", &ParkingCar::maxBrakeTorque)
        .Field("coastBrakeTorque", &ParkingCar::coastBrakeTorque)
        .Field("maxSteerAngle", &ParkingCar::maxSteerAngle)
        .Field("steerSpeed", &ParkingCar::steerSpeed)
        .Field("maxForwardSpeed", &ParkingCar::maxForwardSpeed)
        .Field("maxReverseSpeed", &ParkingCar::maxReverseSpeed)
        .Field("centerOfMass", &ParkingCar::centerOfMass)
        .Field("brakeLights", &ParkingCar::brakeLights)
        .Field("reverseLights", &ParkingCar::reverseLights);
    engine::Register<SkidMarks>("SkidMarks")
        .Field("CorrespondingCollider", &SkidMarks::CorrespondingCollider)
        .Field("skidMarkPrefab", &SkidMarks::skidMarkPrefab)
        .Field("onSlip", &SkidMarks::onSlip)
        .Field("offSlip", &SkidMarks::offSlip)
        .Field("skidSound", &SkidMarks::skidSound)
        .Field("debug", &SkidMarks::debug)
        .Field("roadFX", &SkidMarks::roadFX);
    engine::Register<SkidTrail>("SkidTrail")
        .Field("strip", &SkidTrail::strip)
        .Field("stripLength", &SkidTrail::stripLength)
        .Field("width", &SkidTrail::width)
        .Field("maxStrips", &SkidTrail::maxStrips);
    engine::Register<Trailer>("Trailer")
        .Field("Wheel_Colliders", &Trailer::Wheel_Colliders)
        .Field("Wheel_Transforms", &Trailer::Wheel_Transforms)
        .Field("centerOfMass", &Trailer::centerOfMass);
    // brakeLights and reverseLights are also names on ParkingCar, and flashLights on FlashLight.
    // Each chain belongs to its own type, so the repeated names stand for different members.
    engine::Register<TrailerConnection>("TrailerConnection")
        .Field("cJoint", &TrailerConnection::cJoint)
        .Field("connectionName", &TrailerConnection::connectionName)
        .Field("connectionSound", &TrailerConnection::connectionSound)
        .Field("brakeLights", &TrailerConnection::brakeLights)
        .Field("reverseLights", &TrailerConnection::reverseLights)
        .Field("flashLights", &TrailerConnection::flashLights);
    engine::Register<TrailerCamera>("TrailerCamera")
        .Field("cameraIndex", &TrailerCamera::cameraIndex)
        .Field("helpArrow", &TrailerCamera::helpArrow)
        .Field("checkPoints", &TrailerCamera::checkPoints);
}

}  // namespace

// Registers nothing itself, so a new level type has to go into one of these three groups to be
// known by name.
void RegisterLevelTypes() {
    RegisterParkingTypes();
    RegisterCourseTypes();
    RegisterLevelCarTypes();
}
