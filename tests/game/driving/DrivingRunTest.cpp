// Headless runs of the shipped player car driven through the same doors a player uses: recorded
// input scripts pressing keys (which the desktop adapter turns into presses of named on-screen
// buttons and into tilt) and dragging the on-screen wheel. Holding the throttle reaches the car's
// top speed in fifth gear; every control mode steers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/driving/InputSystem.h"
#include "game/driving/SteeringWheel.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;
using engine::GameObject;
using engine::Rect;

constexpr int kW = 1280;
constexpr int kH = 720;

class DrivingRun : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        engine::Screen::SetSize(kW, kH);
        input_ = engine::InstallInput(world());  // the shipped key bindings
        ui_ = engine::InstallUi(world());
    }
    void TearDown() override {
        ui_.reset();
        input_.reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        DrivingFixture::TearDown();
    }

    /// The driving scene as far as driving goes: the driving screen (its three control sets
    /// with pedals, arrows and wheel), the input component wired to it, and the current car
    /// from its prefab, filled by the game manager.
    void StartRun(int controlType) {
        engine::PlayerPrefs::SetInt(InputSystem::kControlTypeKey, controlType);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* screen = engine::Resources::Load<GameObject>("UI/Screens/GameView");
        ASSERT_NE(screen, nullptr);
        panel_ =
            engine::Instantiate(*screen, canvas->transform(), false)->transform()->Find("Panel");
        ASSERT_NE(panel_, nullptr);

        GameObject* go = GameObject::Create("InputSystem");
        go->SetActive(false);
        input = go->AddComponent<InputSystem>();
        input->gControll = Part("ControlsTilt")->gameObject();
        input->aControll = Part("ControlsArrows")->gameObject();
        input->wControll = Part("ControlsWheel")->gameObject();
        auto* steering = go->AddComponent<SteeringWheel>();
        steering->UI_Element = Part("ControlsWheel/SteeringWheel")->GetComponent<engine::Image>();
        input->steeringWheel = steering;
        go->SetActive(true);

        const std::string name = CarManager::Instance->currentCar->name;
        auto* prefab = engine::Resources::Load<GameObject>(name);
        ASSERT_NE(prefab, nullptr) << name;
        car = engine::Instantiate(*prefab)->GetComponent<LineCarControl>();
        ASSERT_NE(car, nullptr);
        GameMgr::Instance->lineCarControl = car;
        GameMgr::Instance->InitPlayer();
        Frames(1);  // lays the screen out
    }
    engine::Transform* Part(const char* path) {
        engine::Transform* t = panel_->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    /// Screen rectangle of a control of the driving screen.
    Rect OnScreen(const char* path) {
        return Part(path)->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    }
    void Play(const std::string& script) {
        input_->PlayScript(engine::InputScript::Parse(script, "run.jsonl"));
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    InputSystem* input = nullptr;
    LineCarControl* car = nullptr;

private:
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    engine::Transform* panel_ = nullptr;
};

/// A script line touching the screen at `p`.
std::string Touch(double t, const char* type, engine::Vector2 p) {
    return "{\"t\": " + std::to_string(t) + ", \"type\": \"" + type +
           "\", \"id\": 0, \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
           "}\n";
}

TEST_F(DrivingRun, HoldingTheThrottleReachesTopSpeedInFifthGear) {
    StartRun(0);
    Play(R"({"t": 0.5, "type": "keyDown", "key": "W"})");
    Seconds(3.0);
    EXPECT_EQ(input->motorInput, 1.0f) << "W holds the visible throttle button";
    const float early = car->CurrentSpeed();
    EXPECT_GT(early, 28.0f);
    Seconds(12.0);
    // Car 0 at upgrade level 0: 120 km/h, 3 m/s².
    EXPECT_NEAR(car->CurrentSpeed(), 120.0f, 0.01f);
    EXPECT_EQ(car->m_GearNum + 1, 5) << "shown as the fifth gear";
    EXPECT_GT(car->transform()->position().z, 300.0f);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 1e-3f) << "nothing steered";
    EXPECT_EQ(log_.Count("has no "), 0) << "the prefab wires every part";
}

TEST_F(DrivingRun, BrakeAndThrottleReachTheCarThroughTheirButtons) {
    StartRun(1);
    Play(R"({"t": 0.2, "type": "keyDown", "key": "UpArrow"}
{"t": 4.0, "type": "keyDown", "key": "DownArrow"}
{"t": 4.5, "type": "keyUp", "key": "UpArrow"})");
    Seconds(4.1);
    EXPECT_EQ(input->handBrake, 1);
    EXPECT_EQ(input->motorInput, 1.0f) << "both pedals pass on; the car decides";
    const float fast = car->speed;
    Seconds(1.0);
    EXPECT_LT(car->speed, fast) << "the brake wins";
    Seconds(10.0);
    EXPECT_NEAR(car->CurrentSpeed(), 28.0f, 1e-3f);
}

TEST_F(DrivingRun, EveryControlModeSteersRight) {
    struct Case {
        const char* what;
        int controlType;
        std::function<std::string()> script;  // made once the screen is laid out
    };
    // Each script lets go at 3.5 s, so the next case starts with nothing held.
    const std::vector<Case> cases = {
        {"tilt, from the keyboard", 0,
         [] {
             return R"({"t": 0.5, "type": "keyDown", "key": "D"}
{"t": 3.5, "type": "keyUp", "key": "D"})";
         }},
        {"tilt, from the device", 0,
         [] {
             return R"({"t": 0.5, "type": "tilt", "x": 0.1}
{"t": 3.5, "type": "tilt", "x": 0})";
         }},
        {"arrow buttons, from the keyboard", 1,
         [] {
             return R"({"t": 0.5, "type": "keyDown", "key": "D"}
{"t": 3.5, "type": "keyUp", "key": "D"})";
         }},
        {"arrow buttons, by mouse", 1,
         [this] {
             const engine::Vector2 at = OnScreen("ControlsArrows/btnSteerRight").center();
             return Touch(0.5, "touchDown", at) + Touch(3.5, "touchUp", at);
         }},
        {"wheel, from the keyboard", 2,
         [] {
             return R"({"t": 0.5, "type": "keyDown", "key": "RightArrow"}
{"t": 3.5, "type": "keyUp", "key": "RightArrow"})";
         }},
        {"wheel, by mouse: from its top round to its right", 2,
         [this] {
             const Rect r = OnScreen("ControlsWheel/SteeringWheel");
             const engine::Vector2 c = r.center();
             const float radius = 0.4f * r.width;
             std::string script;
             for (int step = 0; step <= 4; ++step) {
                 const float a = engine::Mathf::Deg2Rad * 22.5f * static_cast<float>(step);
                 const engine::Vector2 p{c.x + radius * std::sin(a), c.y + radius * std::cos(a)};
                 script += Touch(0.5 + 0.1 * step, step == 0 ? "touchDown" : "touchMove", p);
             }
             return script + Touch(3.5, "touchUp", {c.x + radius, c.y});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun(c.controlType);
        Play(c.script());
        Seconds(3.0);
        EXPECT_GT(input->steerInput, 0.3f);
        EXPECT_GT(car->transform()->position().x, 1.0f);
        Seconds(1.0);
        // Next case on a fresh road.
        for (GameObject* root : std::vector<GameObject*>(world().roots())) {
            if (root->name() != "SoundManager") {
                engine::Object::DestroyImmediate(root);
            }
        }
        Frames(1);
    }
}

}  // namespace
