/*
 * Fills the engine's type registry for the camera and menu components, so that data can name them,
 * set their listed fields and call their listed messages. RegisterCameraTypes runs three groups in
 * turn: the camera rigs with their enum and view struct, the mirrors, and the components of the
 * menu. The helpers are local to this file, so no class can name them as friends and every member
 * listed has to be public.
 */
#include "game/camera/CameraTypes.h"

#include "engine/core/Reflect.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CameraContiner.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotate.h"
#include "game/camera/CameraType.h"
#include "game/camera/CameraViews.h"
#include "game/camera/CarContainerRotate.h"
#include "game/camera/ChaseFollow.h"
#include "game/camera/ColorLoader.h"
#include "game/camera/ColorPicker.h"
#include "game/camera/DragCamera.h"
#include "game/camera/MainMenu.h"
#include "game/camera/MenuCamera.h"
#include "game/camera/MirrorReflection.h"
#include "game/camera/MirrorSwitch.h"
#include "game/camera/Rotate.h"
#include "game/camera/Settings.h"
#include "game/camera/SettingsLoader.h"
#include "game/camera/Statistics.h"

namespace {

void RegisterRig() {
    // CameraManager::NextCam steps through these values by number and treats Forward as the last,
    // so an enumerator added after Forward would need a change there as well as an entry here.
    engine::RegisterEnum<CameraType>({{"Left", CameraType::Left},
                                      {"Right", CameraType::Right},
                                      {"Center", CameraType::Center},
                                      {"Back", CameraType::Back},
                                      {"Forward", CameraType::Forward}});
    // canChangeCamera starts false, so the NextCam message does nothing until a scene or other
    // code turns it on. The Cams map is not listed because it is filled while the scene runs.
    engine::Register<CameraManager>("CameraManager")
        .Field("CameraID", &CameraManager::CameraID)
        .Field("canChangeCamera", &CameraManager::canChangeCamera)
        .Message("NextCam", &CameraManager::NextCam);
    // CameraView is a plain value and not a component, so it is registered without a name.
    engine::RegisterStruct<CameraView>()
        .Field("type", &CameraView::type)
        .Field("view", &CameraView::view)
        .Field("carCamera", &CameraView::carCamera)
        .Field("anchor", &CameraView::anchor);
    engine::Register<CameraViews>("CameraViews")
        .Field("views", &CameraViews::views)
        .Field("manager", &CameraViews::manager);
    engine::Register<ChaseFollow>("ChaseFollow")
        .Field("distance", &ChaseFollow::distance)
        .Field("height", &ChaseFollow::height)
        .Field("heightDamping", &ChaseFollow::heightDamping)
        .Field("rotationDamping", &ChaseFollow::rotationDamping)
        .Field("minFov", &ChaseFollow::minFov)
        .Field("maxFov", &ChaseFollow::maxFov)
        .Field("speedDamp", &ChaseFollow::speedDamp);
    // The working values x, y, lastDist and curDist are left out; newXValue is the entry that sets
    // the starting yaw. Two defaults matter to a scene: canDrag is false, which makes Update
    // return at once, and pinchSpeed is 0, which leaves pinching without effect on the distance.
    engine::Register<CameraMove>("CameraMove")
        .Field("target", &CameraMove::target)
        .Field("distance", &CameraMove::distance)
        .Field("cameraSpeed", &CameraMove::cameraSpeed)
        .Field("xSpeed", &CameraMove::xSpeed)
        .Field("ySpeed", &CameraMove::ySpeed)
        .Field("pinchSpeed", &CameraMove::pinchSpeed)
        .Field("yMinLimit", &CameraMove::yMinLimit)
        .Field("yMaxLimit", &CameraMove::yMaxLimit)
        .Field("minDistance", &CameraMove::minDistance)
        .Field("maxDistance", &CameraMove::maxDistance)
        .Field("canDrag", &CameraMove::canDrag)
        .Field("isGarage", &CameraMove::isGarage)
        .Field("newXValue", &CameraMove::newXValue)
        .Field("yOffset", &CameraMove::yOffset);
    // The message names differ from the methods: EnableDrag calls DragOn and DisableDrag calls
    // DragOff, so renaming either method leaves the messages as they are.
    engine::Register<DragCamera>("DragCamera")
        .Field("cm", &DragCamera::cm)
        .Message("EnableDrag", &DragCamera::DragOn)
        .Message("DisableDrag", &DragCamera::DragOff);
    // The running angles, distances and idle counters are not listed. Init takes the angles from
    // the camera's own pose and both distances from averageDistance, so a scene sets the opening
    // view by placing the camera and giving that one number.
    engine::Register<CameraRotate>("CameraRotate")
        .Field("targetObject", &CameraRotate::targetObject)
        .Field("targetOffset", &CameraRotate::targetOffset)
        .Field("averageDistance", &CameraRotate::averageDistance)
        .Field("maxDistance", &CameraRotate::maxDistance)
        .Field("minDistance", &CameraRotate::minDistance)
        .Field("xSpeed", &CameraRotate::xSpeed)
        .Field("ySpeed", &CameraRotate::ySpeed)
        .Field("yMinLimit", &CameraRotate::yMinLimit)
        .Field("yMaxLimit", &CameraRotate::yMaxLimit)
        .Field("zoomSpeed", &CameraRotate::zoomSpeed)
        .Field("panSpeed", &CameraRotate::panSpeed)
        .Field("zoomDampening", &CameraRotate::zoomDampening)
        .Field("rotateOnOff", &CameraRotate::rotateOnOff);
    // A file can choose through f whether the holder snaps from the first frame, but a false lasts
    // only until the first glide ends, because LateUpdate then sets it to true. The glide itself
    // is asked for with the Move message.
    engine::Register<CamFollow>("CamFollow")
        .Field("target", &CamFollow::target)
        .Field("f", &CamFollow::f)
        .Message("Move", &CamFollow::Move);
    // With distance at its starting 0 the holder shares the car's x and z.
    engine::Register<CameraContiner>("CameraContiner")
        .Field("car", &CameraContiner::car)
        .Field("distance", &CameraContiner::distance);
    // Registered by name alone, with no fields or messages on offer.
    engine::Register<MenuCamera>("MenuCamera");
    engine::Register<CarContainerRotate>("CarContainerRotate")
        .Field("speed", &CarContainerRotate::speed);
}

void RegisterMirror() {
    // The m_ prefix is part of the quoted names, so a file has to write m_TextureSize in full.
    engine::Register<MirrorReflection>("MirrorReflection")
        .Field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .Field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .Field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .Field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers);
    engine::Register<MirrorSwitch>("MirrorSwitch").Field("mirrors", &MirrorSwitch::mirrors);
}

void RegisterMenuScene() {
    // The message strings repeat the method names exactly, underscores included: Set_Shaft has one
    // and SetQualityLevel has none.
    engine::Register<Settings>("Settings")
        .Field("AmbientSound", &Settings::AmbientSound)
        .Field("Shaft", &Settings::Shaft)
        .Field("amplifyColor", &Settings::amplifyColor)
        .Field("qualityDrop", &Settings::qualityDrop)
        .Field("resolutionDrop", &Settings::resolutionDrop)
        .Field("window", &Settings::window)
        .Message("ShowWindow", &Settings::ShowWindow)
        .Message("HideWindow", &Settings::HideWindow)
        .Message("Set_AmbientSound", &Settings::Set_AmbientSound)
        .Message("Set_Shaft", &Settings::Set_Shaft)
        .Message("Set_AmplifyColor", &Settings::Set_AmplifyColor)
        .Message("SetQualityLevel", &Settings::SetQualityLevel)
        .Message("SetResolution", &Settings::SetResolution);
    // AmbiantSound is the spelling for this component, while Settings above uses AmbientSound.
    // They are separate fields, and a file has to use the spelling of the component it sets.
    engine::Register<SettingsLoader>("SettingsLoader")
        .Field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .Field("mainCamera", &SettingsLoader::mainCamera)
        .Field("ambientObject", &SettingsLoader::ambientObject);
    engine::Register<Statistics>("Statistics")
        .Field("TotalPassed", &Statistics::TotalPassed)
        .Field("TotalFailed", &Statistics::TotalFailed)
        .Field("PassedLevels", &Statistics::PassedLevels)
        .Field("TotalCollisions", &Statistics::TotalCollisions)
        .Field("TotalScores", &Statistics::TotalScores)
        .Field("levelXpTXT", &Statistics::levelXpTXT)
        .Field("levelXP", &Statistics::levelXP);
    engine::Register<ColorPicker>("ColorPicker")
        .Field("Colors", &ColorPicker::Colors)
        .Field("swatches", &ColorPicker::swatches);
    // ColorPicker and ColorLoader both have a field called Colors. Field names belong to their
    // component, so setting one leaves the other alone.
    engine::Register<ColorLoader>("ColorLoader")
        .Field("material", &ColorLoader::material)
        .Field("Colors", &ColorLoader::Colors)
        .Field("carNumber", &ColorLoader::carNumber);
    // The LoadLevel message runs LoadNamedLevel, so a search for the message string leads here and
    // not to a method of that name.
    engine::Register<MainMenu>("MainMenu")
        .Field("Loading", &MainMenu::Loading)
        .Field("levelName", &MainMenu::levelName)
        .Message("LoadLevel", &MainMenu::LoadNamedLevel)
        .Message("Exit", &MainMenu::Exit);
    engine::Register<Rotate>("Rotate").Field("angle", &Rotate::angle);
}

}  // namespace

// Unlike RegisterUiTypes this keeps no flag: a second call would run all three groups again, so it
// belongs in start-up code that runs once.
void RegisterCameraTypes() {
    RegisterRig();
    RegisterMirror();
    RegisterMenuScene();
}
