/*
 * Gathers steering, throttle and brake into three shared values, steerInput, motorInput and
 * handBrake, and passes them to whichever car was found. Button methods write these values when
 * called, Update() refreshes steering from the chosen source each frame, and FixedUpdate()
 * delivers the latest values. A physics step therefore reuses the last reading if no new frame
 * came between.
 */
#include "game/driving/InputSystem.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "game/core/GamePrefs.h"
#include "game/driving/LineCarControl.h"
#include "game/driving/ParkingCar.h"
#include "game/driving/SteeringWheel.h"
#include "game/driving/VehicleHorn.h"

using engine::Input;
using engine::KeyCode;
using engine::Mathf;

engine::Ref<InputSystem> InputSystem::inputSystem;

namespace {

/// Stored choice that is no whole number: read as a value no branch knows.
constexpr int kNotAChoice = -1;

/// The stored control type; absent reads as 0, a value of another type as no known choice.
int StoredControlType() {
    // Reading twice with different fallbacks shows whether a real integer is stored. A stored 2
    // gives 2 and 2, so 2 is returned; a missing key gives -1 and -2, then HasKey() is false and
    // the result is 0; a value of another type also differs, but its key exists, so the result is
    // kNotAChoice.
    const int a = GamePrefs::GetInt(InputSystem::kControlTypeKey, -1);
    const int b = GamePrefs::GetInt(InputSystem::kControlTypeKey, -2);
    if (a != b) {
        return GamePrefs::HasKey(InputSystem::kControlTypeKey) ? kNotAChoice : 0;
    }
    return a;
}

void Show(engine::GameObject* group, bool on) {
    if (group) {
        group->SetActive(on);
    }
}

}  // namespace

void InputSystem::Start() {
    inputSystem = this;
    hornComponent = GetComponent<VehicleHorn>();
    SwitchController();
    StartCoroutine(FindCar(), "FindCar");
}

engine::Routine InputSystem::FindCar() {
    // Waiting for the end of the frame lets a car spawned by another object's Start() exist before
    // the search, whichever Start() ran first. Until then HasCar() is false and Update() reads
    // nothing.
    co_await engine::WaitForEndOfFrame{};
    lineCarControl = engine::FindObjectOfType<LineCarControl>();
    parkingCar = engine::FindObjectOfType<ParkingCar>();
    // From here on ThrottleRelease() and SteerRelease() take effect; both ignore calls in Keyboard
    // mode.
    controllType = InputType::Mobile;
}

void InputSystem::OnDestroy() {
    // A newer instance may already have taken the static reference, and it must not be cleared by
    // the old one.
    if (inputSystem.get() == this) {
        inputSystem = nullptr;
    }
}

void InputSystem::SwitchController() {
    // All three flags drop first, so at most one steering source is live after the switch.
    sWheelControl = false;
    accelInput = false;
    arrowInput = false;
    switch (StoredControlType()) {
        case 0:
            Show(wControll.get(), false);
            Show(aControll.get(), false);
            Show(gControll.get(), true);
            accelInput = true;
            break;
        case 1:
            Show(wControll.get(), false);
            Show(aControll.get(), true);
            Show(gControll.get(), false);
            arrowInput = true;
            break;
        case 2:
            Show(wControll.get(), true);
            Show(aControll.get(), false);
            Show(gControll.get(), false);
            sWheelControl = true;
            break;
        default:
            // No steering source: steering keeps its last value, the groups stay as they are.
            break;
    }
}

bool InputSystem::HasCar() const {
    return lineCarControl.get() != nullptr || parkingCar.get() != nullptr;
}

void InputSystem::Update() {
    if (!HasCar()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (accelInput) {
        ReadTilt(dt);
    }
    if (sWheelControl) {
        if (SteeringWheel* wheel = steeringWheel.get()) {
            steerInput = wheel->GetClampedValue();
        }
    }
    if (arrowInput) {
        ReadArrows(dt);
    }
    // Runs last, so in Keyboard mode the axis replaces any steering set above.
    if (controllType == InputType::Keyboard) {
        ReadKeyboard();
    }
}

void InputSystem::FixedUpdate() {
    if (LineCarControl* car = lineCarControl.get()) {
        car->Move(steerInput, motorInput, handBrake);
    }
    if (ParkingCar* car = parkingCar.get()) {
        car->Drive(steerInput, ParkingMotor(), handBrake);
    }
}

float InputSystem::ParkingMotor() const {
    // Throttle() already gives -1 while reversing, whereas Accel() gives 1. Taking the amount
    // first makes both come out as -1 in reverse; negating the raw -1 would drive forwards.
    const float amount = std::fabs(motorInput);
    return reversing ? -amount : amount;
}

void InputSystem::ReadTilt(float dt) {
    // The share of the gap closed this frame: 0.02 s over 0.5 s is 4%. A smoothing time of zero or
    // less follows the device at once and avoids dividing by zero.
    const float t = accelSmooth > 0.0f ? dt / accelSmooth : 1.0f;
    curAc = engine::Vector3::Lerp(curAc, Input::acceleration(), t);
    GetAxisH = Mathf::Clamp(curAc.x * accelSensibility, -1.0f, 1.0f);
    // With the default gain of 10, a smoothed x of 0.05 gives 0.5 and then 0.75. The result can
    // reach 1.5 either way.
    steerInput = GetAxisH * 1.5f;
}

// Each frame closes part of the gap to the target: at 0.02 s a step is 10%, so holding right from
// 0 gives 0.1, then 0.19. With both arrows held the two pulls nearly cancel, and with neither the
// steering eases back to 0.
void InputSystem::ReadArrows(float dt) {
    if (left) {
        steerInput = Mathf::Lerp(steerInput, -1.0f, 5.0f * dt);
    }
    if (right) {
        steerInput = Mathf::Lerp(steerInput, 1.0f, 5.0f * dt);
    }
    if (!left && !right) {
        steerInput = Mathf::Lerp(steerInput, 0.0f, 5.0f * dt);
    }
}

void InputSystem::ReadKeyboard() {
    // Throttle and brake change only on key edges, so a value set by a button method stays until
    // the next press or release.
    if (Input::GetKeyDown(KeyCode::W)) {
        motorInput = 1.0f;
    }
    if (Input::GetKeyUp(KeyCode::W)) {
        motorInput = 0.0f;
    }
    if (Input::GetKeyDown(KeyCode::S)) {
        handBrake = 1;
    }
    if (Input::GetKeyUp(KeyCode::S)) {
        handBrake = 0;
    }
    steerInput = Input::GetAxis("Horizontal");
    if (Input::GetKeyDown(KeyCode::R)) {
        reversing = !reversing;
        ShowReverse();
    }
    VehicleHorn* horn = hornComponent.get();
    if (horn && Input::GetKey(KeyCode::H)) {
        horn->HornOn();
    }
    if (horn && (Input::GetKeyUp(KeyCode::H) || Input::GetKeyUp(KeyCode::Space))) {
        horn->HornOff();
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        // The camera switcher sits beside this component and answers "NextCam".
        gameObject()->SendMessage("NextCam");
    }
}

void InputSystem::ShowReverse() {
    if (engine::Image* image = reverseImage.get()) {
        image->sprite(reversing ? reverseOnSprite.get() : reverseOffSprite.get());
    }
}

void InputSystem::Accel(bool state) {
    motorInput = state ? 1.0f : 0.0f;
}

void InputSystem::Brake(bool state) {
    handBrake = state ? 1 : 0;
}

// Leaves motorInput alone: a throttle already held keeps its sign, while ParkingMotor() follows
// the new direction at the next physics step.
void InputSystem::ToggleReversing() {
    reversing = !reversing;
    ShowReverse();
}

void InputSystem::Throttle() {
    motorInput = reversing ? -1.0f : 1.0f;
}

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) {
        motorInput = 0.0f;
    }
}

// Moves only part of the way per call, 20% at a 0.02 s frame, so it has to be called repeatedly
// while the button is held.
void InputSystem::Steer(bool state) {
    steerInput = Mathf::Lerp(steerInput, state ? 1.0f : -1.0f, 10.0f * engine::Time::deltaTime());
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) {
        steerInput = 0.0f;
    }
}
