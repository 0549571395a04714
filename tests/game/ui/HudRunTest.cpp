// The driving HUD in a run: the shipped driving screen, information display and over screen with
// the input component wired to the control sets and the current car from its prefab, driven by
// recorded input pressing the on-screen controls. A held pedal stays applied, the display follows
// the car's speed and gear and the run's score, the boost drains its gauge, and a crash cracks
// the windscreen, then shows the run's numbers with the game frozen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/driving/CarAI.h"
#include "game/driving/InputSystem.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/OverViewPresenter.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;

/// Calls the game manager's per-frame bookkeeping, as the driving scene's bootstrap does.
struct RunDriver : engine::Behaviour {
    void Update() override { GameMgr::Instance->GameUpdate(); }
};

class HudRun : public screentest::ScreenFixture {
protected:
    // Builds the run in dependency order: physics first, then the services that know the current
    // car, the screens, the input, and last the car itself. The two fatal checks below end this
    // method early, and GoogleTest then skips the test body but still calls TearDown.
    void SetUp() override {
        ScreenFixture::SetUp();
        physics_ = engine::InstallPhysics(world());
        CreateServices();
        // The control type is stored before the InputSystem object becomes active, so the run
        // starts from a known choice.
        engine::PlayerPrefs::SetInt(InputSystem::kControlTypeKey, 0);
        GameObject* canvas = MakeCanvas();
        for (const char* screen : {"GameInfoView", "GameView", "OverView"}) {
            Spawn(std::string("UI/Screens/") + screen, canvas);
        }
        GameView& hud = *GameViewPresenter::Instance->GetView();
        GameObject* go = GameObject::Create("InputSystem");
        // The object stays inactive while the component receives its three control groups, so
        // nothing that runs on activation finds them still null.
        go->SetActive(false);
        inputSystem_ = go->AddComponent<InputSystem>();
        inputSystem_->gControll = Group(hud, "ControlsTilt");
        inputSystem_->aControll = Group(hud, "ControlsArrows");
        inputSystem_->wControll = Group(hud, "ControlsWheel");
        go->SetActive(true);

        auto* prefab = world().resources().Load<GameObject>(CarManager::Instance->currentCar->name);
        ASSERT_NE(prefab, nullptr);
        car_ = world().Instantiate(*prefab)->GetComponent<LineCarControl>();
        ASSERT_NE(car_, nullptr);
        // The manager gets its car before InitPlayer, and before RunDriver starts calling
        // GameUpdate from the frame loop.
        GameMgr::Instance->lineCarControl = car_;
        GameMgr::Instance->InitPlayer();
        GameObject::Create("GamePlay")->AddComponent<RunDriver>();
        Frames(2);  // presenters start, the input finds the car
    }
    // Undoes SetUp in reverse: the world's objects go while the physics they were installed with
    // still exists, then the physics, then the base fixture.
    void TearDown() override {
        world().Clear();
        physics_.reset();
        ScreenFixture::TearDown();
    }
    // Looks the group up under the screen's root object and gives null when there is no such
    // child.
    static GameObject* Group(GameView& hud, const char* name) {
        engine::Transform* t = hud.ViewObject->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    /// A script line touching (touch 0) the centre of the visible control `name`.
    std::string Touch(double t, const char* type, const char* name) {
        // The position is read when the line is built, not when it is played, so the control must
        // already be on screen and must not move before `t`. With t = 0.2 the line begins {"t":
        // 0.200000, "type": ...
        engine::Vector2 at;
        EXPECT_TRUE(ui().LocateButton(name, at)) << name;
        return "{\"t\": " + std::to_string(t) + ", \"type\": \"" + type +
               "\", \"id\": 0, \"x\": " + std::to_string(at.x) +
               ", \"y\": " + std::to_string(at.y) + "}\n";
    }
    // The script is one JSON object per line, so results of Touch can simply be joined; times
    // count from this call.
    void Play(const std::string& script) {
        inputManager().PlayScript(engine::InputScript::Parse(script, "hud.jsonl"));
    }
    engine::InputManager& inputManager() { return *input_; }
    // At 60 frames a second, 2.2 s is 132 frames. Adding 0.5 rounds to the nearest frame, since a
    // product a hair below a whole number would otherwise lose one.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    std::string Info(const char* name) {
        return GameInfoViewPresenter::Instance->GetView()->GetText(name)->text();
    }
    std::string Over(const char* name) {
        return OverViewPresenter::Instance->GetView()->GetText(name)->text();
    }

    // Owned here so that TearDown can choose when it goes, which must be after the world is
    // cleared.
    std::unique_ptr<engine::PhysicsWorld> physics_;
    InputSystem* inputSystem_ = nullptr;
    LineCarControl* car_ = nullptr;
};

TEST_F(HudRun, AHeldPedalStaysAppliedAndTheDisplayFollowsTheCar) {
    // The pedal goes down at 0.2 s and up at 6.0 s. The checks fall at 1.0 s and 5.0 s, while it
    // is held, and at 6.5 s, after release.
    Play(Touch(0.2, "touchDown", "btnThrottleG") + Touch(6.0, "touchUp", "btnThrottleG"));
    Seconds(1.0);
    EXPECT_EQ(inputSystem_->motorInput, 1.0f);
    Seconds(4.0);
    EXPECT_EQ(inputSystem_->motorInput, 1.0f) << "still held, frames later";
    const float speed = car_->CurrentSpeed();
    EXPECT_GT(speed, 60.0f);
    // The display drops the fraction instead of rounding: a speed of 87.9 reads "87".
    EXPECT_EQ(Info("txtCurrentSpeed"), std::to_string(static_cast<int>(speed)));
    // Gears count from 0 in the car and from 1 on the display, so m_GearNum 1 reads "2".
    EXPECT_EQ(Info("txtCurrentGear"), std::to_string(car_->m_GearNum + 1));
    EXPECT_GE(car_->m_GearNum, 1) << "up through the gears";
    Seconds(1.5);
    EXPECT_EQ(inputSystem_->motorInput, 0.0f) << "let go";

    GameMgr::Instance->score = 35;
    // Writing the score alone is not relied on to change the text; this call passes it to the
    // display.
    GameMgr::Instance->UpdateScore();
    EXPECT_EQ(Info("txtScore"), "35");
}

TEST_F(HudRun, HoldingBoostDrainsItsGauge) {
    auto* gauge = GameViewPresenter::Instance->GetView()->imgFull.get();
    const float full = gauge->fillAmount();
    EXPECT_NEAR(full, car_->Fuel * 0.1f, 1e-5f) << "filled from the car's reserve";
    // The boost is held from 0.1 s to 1.1 s, so the check at 0.5 s falls within the hold and the
    // one at 1.5 s after it.
    Play(Touch(0.1, "touchDown", "btnFull") + Touch(1.1, "touchUp", "btnFull"));
    Seconds(0.5);
    EXPECT_TRUE(GameMgr::Instance->useFull);
    EXPECT_TRUE(car_->useFull);
    Seconds(1.0);
    EXPECT_FALSE(GameMgr::Instance->useFull);
    EXPECT_FALSE(car_->useFull);
    EXPECT_NEAR(gauge->fillAmount(), car_->Fuel * 0.1f, 1e-5f);
    // The gauge is a tenth of the reserve, so one second at about two units drains about 0.2. The
    // limit of 0.15 leaves room for frame timing.
    EXPECT_LT(gauge->fillAmount(), full - 0.15f) << "about two seconds of reserve per second";
}

TEST_F(HudRun, ACrashCracksTheWindscreenThenShowsTheRunFrozen) {
    // An earlier best of 20 is set so that this run's 35 has something to beat.
    PlayerManager::Instance->player.Score(20);
    // Read before the crash, so the later check measures the payout alone.
    const int wallet = PlayerManager::Instance->player.coins();
    // There is no touchUp: the pedal stays down through the crash and the freeze.
    Play(Touch(0.1, "touchDown", "btnThrottleG"));
    Seconds(4.0);
    ASSERT_GT(car_->speed, 15.5f);
    GameMgr::Instance->score = 35;  // seven cars overtaken
    GameMgr::Instance->coins = 98;
    GameObject* traffic = GameObject::Create("Traffic");
    traffic->tag("AI");
    traffic->AddComponent<CarAI>()->speed = 0.0f;
    // The contact is made by hand and given straight to the car, so the test does not depend on
    // the two cars really meeting on a road. The traffic object carries the AI tag, a CarAI and
    // zero speed.
    engine::Collision touch;
    touch.gameObject = traffic;
    touch.transform = traffic->transform();
    car_->OnCollisionEnter(touch);

    EXPECT_TRUE(GameMgr::Instance->over);
    EXPECT_TRUE(GameViewPresenter::Instance->GetView()->Broken->activeInHierarchy());
    EXPECT_FALSE(OverViewPresenter::Instance->GetView()->PanelShown());
    Seconds(2.2);  // the result comes 2 s of real time later
    OverView& over = *OverViewPresenter::Instance->GetView();
    ASSERT_TRUE(over.PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Over("txtScore"), "35");
    EXPECT_EQ(Over("txtCoins"), "98") << "the run's counter";
    EXPECT_EQ(Over("txtHightScore"), "35") << "a new best";
    // The counter on the screen and the payout are separate amounts: the screen shows 98 while the
    // wallet grows by 14.
    EXPECT_EQ(PlayerManager::Instance->player.coins(), wallet + 14);
    EXPECT_FALSE(GameViewPresenter::Instance->GetView()->PanelShown());
    EXPECT_FALSE(GameInfoViewPresenter::Instance->GetView()->PanelShown());
    EXPECT_TRUE(GameViewPresenter::Instance->GetView()->Broken->activeInHierarchy())
        << "the cracks stay behind the over screen";

    // A copy, not a reference, so it keeps the old position for the comparison a second later.
    // With the throttle still held, the car would have moved if time were running.
    const engine::Vector3 frozen = car_->transform()->position();
    Seconds(1.0);
    EXPECT_EQ(car_->transform()->position(), frozen) << "time is frozen";
    EXPECT_EQ(Over("txtScore"), "35");
}

}  // namespace
