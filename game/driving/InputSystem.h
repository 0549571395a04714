// InputSystem: turns the player's controls into steering, throttle and brake and hands them to
// the player's car once per physics step: the endless-road car, or the level mode's parking car,
// for which the reverse toggle turns the throttle into reverse. Steering comes from the tilt of the
// device, from the on-screen arrows or from the on-screen wheel, by the stored "ControlType";
// throttle and brake are on-screen buttons whose presses the driving screen forwards here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/driving/InputType.h"

class LineCarControl;
class ParkingCar;
class SteeringWheel;
class VehicleHorn;

class InputSystem : public engine::Behaviour {
public:
    /// The live instance; set when it starts, cleared when it is destroyed.
    static engine::Ref<InputSystem> inputSystem;
    /// The stored choice of steering: 0 tilt, 1 arrow buttons, 2 wheel.
    static constexpr const char* kControlTypeKey = "ControlType";

    InputType controllType = InputType::Keyboard;
    /// The player's car, found one frame after start.
    engine::Ref<LineCarControl> lineCarControl;
    /// The level mode's car, found at the same time (a scene has one kind of car or the other).
    engine::Ref<ParkingCar> parkingCar;
    /// Throttle: 0 or 1 (-1 from Throttle() while reversing).
    float motorInput = 0.0f;
    /// Steering, nominally -1 (left) .. +1 (right); tilt may go past (the car clamps).
    float steerInput = 0.0f;
    /// Brake: 0 or 1.
    int handBrake = 0;
    bool reversing = false;
    /// Reverse indicator and its two looks (scene).
    engine::Ref<engine::Image> reverseImage;
    engine::Ref<engine::Sprite> reverseOffSprite;
    engine::Ref<engine::Sprite> reverseOnSprite;
    /// The on-screen wheel (scene).
    engine::Ref<SteeringWheel> steeringWheel;
    bool sWheelControl = false;
    /// The on-screen control groups of wheel, arrow-button and tilt mode (scene).
    engine::Ref<engine::GameObject> wControll;
    engine::Ref<engine::GameObject> aControll;
    engine::Ref<engine::GameObject> gControll;
    /// Tilt gain.
    float accelSensibility = 10.0f;
    /// Tilt smoothing time, seconds.
    float accelSmooth = 0.5f;
    /// Smoothed accelerometer reading.
    engine::Vector3 curAc;
    /// Tilt axis before the final gain: clamp(curAc.x × accelSensibility, -1, 1).
    float GetAxisH = 0.0f;
    bool accelInput = false;
    bool arrowInput = false;
    /// Left / right arrow held (written by the driving screen).
    bool left = false;
    bool right = false;
    /// Horn on the same object.
    engine::Ref<VehicleHorn> hornComponent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void Accel(bool state);
    void Brake(bool state);
    void ToggleReversing();
    /// Applies the stored "ControlType": which steering source and control group are live.
    void SwitchController();
    void Throttle();
    void ThrottleRelease();
    void Steer(bool state);
    void SteerRelease();
    /// Throttle as the parking car takes it: the pedal's amount, backwards while reversing.
    float ParkingMotor() const;

private:
    bool HasCar() const;
    engine::Routine FindCar();
    void ShowReverse();
    void ReadTilt(float dt);
    void ReadArrows(float dt);
    void ReadKeyboard();
};
