// CameraManager: keeps the selected camera type of the driving scene. It sits on the input
// object beside InputSystem, whose keyboard branch sends it "NextCam"; the scene's CameraViews
// shows the view of the type it holds.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraType.h"

class CameraManager : public engine::Behaviour {
public:
    /// The live manager: set when it starts, cleared when it is destroyed.
    static inline engine::Ref<CameraManager> cameraManager;

    CameraType CameraID = CameraType::Back;
    /// The view camera of each type the scene has (filled by CameraViews).
    std::map<CameraType, engine::Ref<engine::Camera>> Cams;
    /// Whether NextCam may move the selection.
    bool canChangeCamera = false;

    void Start() override;
    void OnDestroy() override;

    /// The next type, wrapping from Forward to Left, when changing is allowed.
    void NextCam();
    /// A switch request of the level triggers; the views do not follow it.
    void ActivateCam(CameraType camType);
};
