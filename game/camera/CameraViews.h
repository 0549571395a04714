// CameraViews: the driving scene's camera views and what selects them. Each view is a camera of
// the scene or of the player's car, for one camera type; the view of CameraManager's selected
// type is the one camera that draws. A press of a head-up display camera button selects its
// type, as CameraManager.NextCam does, and the display's marker follows the selection. Views
// whose holders follow the car (CamFollow, CameraRotate, CameraContiner, CameraMove) are pointed
// at it once it is on the road. The stored screen effects (sun shafts, bloom) go with the view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraType.h"

struct CameraView {
    CameraType type = CameraType::Center;
    /// The view's object in the scene (its camera is on it or below it); empty for a camera of
    /// the car.
    engine::Ref<engine::GameObject> view;
    /// Path below the car of the car's own camera for this view ("Camera/DriverEye").
    std::string carCamera;
    /// Path below the car of the point the view's holder follows; empty: the car itself.
    std::string anchor;
};

class CameraViews : public engine::Behaviour {
public:
    std::vector<CameraView> views;
    /// The selection it shows; CameraManager::cameraManager when not set.
    engine::Ref<CameraManager> manager;

    void Start() override;
    void LateUpdate() override;

    /// Selects a type (the HUD's buttons do this) and shows its view.
    void Select(CameraType type);
    /// The camera that draws now, or null before the car is on the road.
    engine::Camera* current() const { return current_.get(); }

private:
    engine::Routine FindCar();
    void Bind(engine::GameObject& car);
    void ListenToButtons();
    /// Switches on the selected view's camera and every other view's off.
    void Show(CameraType type);
    CameraManager* Manager();

    engine::Ref<engine::Camera> current_;
    CameraType shown_ = CameraType::Center;
    bool bound_ = false;
};
