/*
 * Tells the engine's reflection which driving components, structs and enum values can be set from
 * scene data, and under which text names. The function is a run of separate chains: a Register
 * call introduces a type, and the Field calls chained to it tie a string to a member pointer.
 * Members left out of a chain keep their C++ defaults until code sets them.
 */
#include "game/driving/DrivingTypes.h"

#include "engine/core/Reflect.h"
#include "game/driving/InputSystem.h"
#include "game/driving/InputType.h"
#include "game/driving/LineCarAudio.h"
#include "game/driving/LineCarControl.h"
#include "game/driving/ModelGraft.h"
#include "game/driving/SteeringWheel.h"
#include "game/driving/VehicleHorn.h"

// The strings are the keys scene data uses. Renaming a C++ member is harmless while its string
// stays the same, but changing a string cuts existing data off from the field. A new scene-set
// member needs its own Field line here.
void RegisterDrivingTypes() {
    // Lets text stand for an InputType value; a value added to the enum needs its own pair here
    // too.
    engine::RegisterEnum<InputType>(
        {{"Keyboard", InputType::Keyboard}, {"Mobile", InputType::Mobile}});
    engine::Register<LineCarControl>("LineCarControl")
        .Field("cameraObj", &LineCarControl::cameraObj)
        .Field("backCamera", &LineCarControl::backCamera)
        .Field("Body", &LineCarControl::Body)
        .Field("bodyMaterial", &LineCarControl::bodyMaterial)
        .Field("steeringWheel", &LineCarControl::steeringWheel)
        .Field("steery", &LineCarControl::steery)
        .Field("speedPointer", &LineCarControl::speedPointer)
        .Field("gearPointer", &LineCarControl::gearPointer)
        .Field("maxSteerAngle", &LineCarControl::maxSteerAngle)
        .Field("Brake", &LineCarControl::Brake)
        .Field("Acc", &LineCarControl::Acc)
        .Field("Fuel", &LineCarControl::Fuel)
        .Field("MaxSpeed", &LineCarControl::MaxSpeed)
        .Field("bodyRotationY", &LineCarControl::bodyRotationY)
        .Field("bodyRotationX", &LineCarControl::bodyRotationX)
        .Field("bodyRotationZ", &LineCarControl::bodyRotationZ)
        .Field("bodyRotationSpeed", &LineCarControl::bodyRotationSpeed)
        .Field("pitch", &LineCarControl::pitch)
        .Field("camerZ", &LineCarControl::camerZ)
        .Field("wheelControl", &LineCarControl::wheelControl)
        .Field("gear1AngleZ", &LineCarControl::gear1AngleZ)
        .Field("gear2AngleZ", &LineCarControl::gear2AngleZ)
        .Field("gear3AngleZ", &LineCarControl::gear3AngleZ)
        .Field("gear4AngleZ", &LineCarControl::gear4AngleZ)
        .Field("gear5AngleZ", &LineCarControl::gear5AngleZ);
    // The lineCarControl reference and the current pitch are left out: Awake() and Update() fill
    // them at run time.
    engine::Register<LineCarAudio>("LineCarAudio")
        .Field("m_AudioClip", &LineCarAudio::m_AudioClip)
        .Field("pitchMultiplier", &LineCarAudio::pitchMultiplier)
        .Field("pitchMin", &LineCarAudio::pitchMin)
        .Field("pitchMax", &LineCarAudio::pitchMax)
        .Field("highPitchMultiplier", &LineCarAudio::highPitchMultiplier)
        .Field("maxRolloffDistance", &LineCarAudio::maxRolloffDistance)
        .Field("dopplerLevel", &LineCarAudio::dopplerLevel)
        .Field("useDoppler", &LineCarAudio::useDoppler)
        .Field("source", &LineCarAudio::source);
    // Scene references and tilt tuning only. Live state such as motorInput, reversing and the two
    // car references is worked out by InputSystem while it runs, and controllType is set by
    // FindCar().
    engine::Register<InputSystem>("InputSystem")
        .Field("reverseImage", &InputSystem::reverseImage)
        .Field("reverseOffSprite", &InputSystem::reverseOffSprite)
        .Field("reverseOnSprite", &InputSystem::reverseOnSprite)
        .Field("steeringWheel", &InputSystem::steeringWheel)
        .Field("wControll", &InputSystem::wControll)
        .Field("aControll", &InputSystem::aControll)
        .Field("gControll", &InputSystem::gControll)
        .Field("accelSensibility", &InputSystem::accelSensibility)
        .Field("accelSmooth", &InputSystem::accelSmooth);
    engine::Register<SteeringWheel>("SteeringWheel")
        .Field("UI_Element", &SteeringWheel::UI_Element)
        .Field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .Field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
        .Field("f", &SteeringWheel::f);
    engine::Register<VehicleHorn>("VehicleHorn").Field("horn", &VehicleHorn::horn);
    // A plain value rather than a component, so it is registered without a name string.
    engine::RegisterStruct<MaterialSwap>()
        .Field("name", &MaterialSwap::name)
        .Field("material", &MaterialSwap::material);
    engine::RegisterStruct<NodePlacement>()
        .Field("node", &NodePlacement::node)
        .Field("at", &NodePlacement::at);
    engine::Register<ModelGraft>("ModelGraft")
        .Field("model", &ModelGraft::model)
        .Field("modelRoot", &ModelGraft::modelRoot)
        .Field("materials", &ModelGraft::materials)
        .Field("placements", &ModelGraft::placements);
}
