// The driving input: which steering source and control group the stored "ControlType" turns
// on (including a value no branch knows and one of the wrong type), the arrow buttons easing
// the steering, and the on-screen wheel's drag rule, dead zone, travel limit and return.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/driving/InputSystem.h"
#include "game/driving/SteeringWheel.h"
#include "game/driving/VehicleHorn.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;
using engine::GameObject;
using engine::PlayerPrefs;

class DrivingInput : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        GameObject* go = GameObject::Create("InputSystem");
        input_ = go->AddComponent<InputSystem>();
        for (auto* group : {&wheel_, &arrows_, &tilt_}) {
            *group = GameObject::Create("Controls");
        }
        input_->wControll = wheel_;
        input_->aControll = arrows_;
        input_->gControll = tilt_;
    }

    InputSystem* input_ = nullptr;
    GameObject* wheel_ = nullptr;
    GameObject* arrows_ = nullptr;
    GameObject* tilt_ = nullptr;
};

TEST_F(DrivingInput, TheStoredChoiceTurnsOnOneSteeringSourceAndItsControls) {
    struct Case {
        const char* what;
        std::function<void()> store;
        bool tilt, arrows, wheel;  // steering sources afterwards
        bool tiltShown, arrowsShown, wheelShown;
    };
    const std::vector<Case> cases = {
        {"nothing stored: tilt", [] {}, true, false, false, true, false, false},
        {"0: tilt", [] { PlayerPrefs::SetInt("ControlType", 0); }, true, false, false, true, false,
         false},
        {"1: arrows", [] { PlayerPrefs::SetInt("ControlType", 1); }, false, true, false, false,
         true, false},
        {"2: wheel", [] { PlayerPrefs::SetInt("ControlType", 2); }, false, false, true, false,
         false, true},
        // Unknown choices switch every source off and leave the groups as they were (all shown).
        {"7: none", [] { PlayerPrefs::SetInt("ControlType", 7); }, false, false, false, true, true,
         true},
        {"a text: none", [] { PlayerPrefs::SetString("ControlType", "2"); }, false, false, false,
         true, true, true},
        {"a float: none", [] { PlayerPrefs::SetFloat("ControlType", 1.0f); }, false, false, false,
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey("ControlType");
        c.store();
        for (GameObject* g : {wheel_, arrows_, tilt_}) {
            g->SetActive(true);
        }
        input_->steerInput = 0.3f;
        input_->SwitchController();
        EXPECT_EQ(input_->accelInput, c.tilt);
        EXPECT_EQ(input_->arrowInput, c.arrows);
        EXPECT_EQ(input_->sWheelControl, c.wheel);
        EXPECT_EQ(tilt_->activeSelf(), c.tiltShown);
        EXPECT_EQ(arrows_->activeSelf(), c.arrowsShown);
        EXPECT_EQ(wheel_->activeSelf(), c.wheelShown);
    }
    // With no source, the steering keeps its last value while the car is driven.
    LineCarControl* car = MakeCar();
    Frames(2);  // the input finds the car at the end of its first frame
    ASSERT_EQ(input_->lineCarControl.get(), car);
    Frames(30);
    EXPECT_FLOAT_EQ(input_->steerInput, 0.3f);
}

TEST_F(DrivingInput, ArrowButtonsEaseTheSteeringAndBackToCentre) {
    PlayerPrefs::SetInt("ControlType", 1);
    MakeCar();
    Frames(2);
    input_->SwitchController();
    const float dt = 1.0f / 60.0f;

    input_->left = true;
    Frames(1);
    EXPECT_NEAR(input_->steerInput, -5.0f * dt, 1e-5f);

    input_->right = true;  // both held: towards -1, then towards +1, in one frame
    const float s = input_->steerInput;
    const float towardsLeft = s + (-1.0f - s) * 5.0f * dt;
    Frames(1);
    EXPECT_NEAR(input_->steerInput, towardsLeft + (1.0f - towardsLeft) * 5.0f * dt, 1e-5f);

    input_->left = input_->right = false;
    const float released = input_->steerInput;
    Frames(1);
    EXPECT_NEAR(input_->steerInput, released * (1.0f - 5.0f * dt), 1e-6f);
    Frames(300);
    EXPECT_NEAR(input_->steerInput, 0.0f, 1e-4f);
}

TEST_F(DrivingInput, TheWheelTurnsByTheFingersSideKeepsItsDeadZoneAndLimit) {
    auto* wheel = GameObject::Create("Wheel")->AddComponent<SteeringWheel>();
    wheel->centerPoint = {100.0f, 100.0f};
    const engine::Vector2 top{100, 200}, right{200, 100}, lowRight{170, 30}, left{0, 100};

    wheel->PressEvent(top);  // 0 degrees from "up"
    EXPECT_TRUE(wheel->wheelBeingHeld);
    wheel->DragEvent(right);  // 90 degrees, right of the centre: clockwise
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 90.0f);
    wheel->DragEvent(lowRight);  // 135 degrees
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 135.0f);
    wheel->DragEvent({112, 108});  // inside 20 px: no turn, but the reference angle follows
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 135.0f);
    EXPECT_NEAR(wheel->wheelPrevAngle, 56.31f, 0.01f);
    wheel->DragEvent(right);  // from 56.3 to 90 on the right: +33.7
    EXPECT_NEAR(wheel->GetAngle(), 168.69f, 0.01f);
    wheel->DragEvent(lowRight);  // +45 would be 213.7, past the limit: held at it
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.0f);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1.0f);

    wheel->PressEvent(top);
    wheel->DragEvent(left);  // 90 degrees, left of the centre: anticlockwise
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 110.0f);
    wheel->f = 0.5f;
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 0.5f * 110.0f / 200.0f);
}

TEST_F(DrivingInput, ALetGoWheelReturnsAtTwoHundredDegreesASecond) {
    auto* wheel = GameObject::Create("Wheel")->AddComponent<SteeringWheel>();
    wheel->centerPoint = {100.0f, 100.0f};
    wheel->PressEvent({100, 200});
    wheel->DragEvent({200, 100});
    wheel->DragEvent({186.6f, 50.0f});  // 120 degrees
    Frames(30);
    EXPECT_NEAR(wheel->GetAngle(), 120.0f, 0.01f) << "a held wheel stays";
    wheel->ReleaseEvent({186.6f, 50.0f});
    EXPECT_FALSE(wheel->wheelBeingHeld);
    wheel->wheelAngle = 100.0f;
    Frames(15);  // 0.25 s
    EXPECT_NEAR(wheel->GetAngle(), 50.0f, 0.01f);
    Frames(16);  // past 0.5 s: back at the centre, not beyond
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0.0f);
}

TEST_F(DrivingInput, TheHornFindsItsSourceAFrameAfterStartAndSoundsWhileOn) {
    auto* horn = input_->gameObject()->AddComponent<VehicleHorn>();
    horn->horn = engine::Resources::Load<engine::AudioClip>("Sounds/Car_Horn2");
    // The car (with its horn source) may be spawned in the horn's first frame.
    Frames(1);
    GameObject* holder = GameObject::Create("HornSource");
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    EXPECT_EQ(horn->hornSource.get(), nullptr);
    Frames(1);
    ASSERT_EQ(horn->hornSource.get(), source);
    EXPECT_EQ(source->clip.get(), horn->horn.get()) << "a source without a clip gets the horn's";
    horn->HornOn();
    horn->HornOn();
    EXPECT_TRUE(source->isPlaying());
    horn->HornOff();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(VehicleHorn::Instance.get(), horn);
}

}  // namespace
