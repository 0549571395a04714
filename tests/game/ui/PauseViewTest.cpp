// The pause screen in a driving scene built from the shipped screens and the current car: it
// freezes the run and Resume restores it; the control choice is stored and applied at once; the
// sound and mirror switch at once; restart asks first; leaving goes to the garage after the
// loading overlay on real time; Escape closes an open window, and on the over screen declines the
// continue offer, then leaves for the garage.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/SetManager.h"
#include "game/driving/InputSystem.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/BackKey.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/OverViewPresenter.h"
#include "game/ui/PauseViewPresenter.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// Calls the game manager's per-frame bookkeeping, as the driving scene's bootstrap does.
struct RunDriver : engine::Behaviour {
    void Update() override { GameMgr::Instance->GameUpdate(); }
};

// The scenes are registered as build functions, and Highway is built when Drive or a restart loads
// it, so a test can write prefs first and a restart gives a whole new run.
class Pause : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        physics_ = engine::InstallPhysics(world());
        CreateServices();
        world().scenes().SetBuildList({"Garage", "Highway"});
        // A single object is enough here, since the tests that leave the run check just the name
        // of the active scene.
        world().scenes().RegisterScene("Garage", [] { GameObject::Create("GarageStandIn"); });
        // The builder captures the fixture, so a reload also points car_ at the new car.
        world().scenes().RegisterScene("Highway", [this] { BuildDrivingScene(); });
    }
    void TearDown() override {
        // The world is cleared while physics still exists, because the car and other objects were
        // created with it installed.
        world().Clear();
        physics_.reset();
        ScreenFixture::TearDown();
    }
    // Runs on each load of Highway. It must replace both car_ and the manager's car, or they would
    // still refer to the one that went with the old scene.
    void BuildDrivingScene() {
        GameObject* canvas = MakeCanvas();
        for (const char* screen :
             {"GameInfoView", "GameView", "OverView", "PauseView", "LoadingView", "TipView"}) {
            Spawn(std::string("UI/Screens/") + screen, canvas);
        }
        GameView& hud = *GameViewPresenter::Instance->GetView();
        GameObject* go = GameObject::Create("InputSystem");
        // Inactive until the three groups are set, so activation does not meet null groups.
        go->SetActive(false);
        auto* input = go->AddComponent<InputSystem>();
        input->gControll = Group(hud, "ControlsTilt");
        input->aControll = Group(hud, "ControlsArrows");
        input->wControll = Group(hud, "ControlsWheel");
        go->SetActive(true);
        auto* prefab = world().resources().Load<GameObject>(CarManager::Instance->currentCar->name);
        car_ = world().Instantiate(*prefab)->GetComponent<LineCarControl>();
        GameMgr::Instance->lineCarControl = car_;
        GameMgr::Instance->InitPlayer();
        GameObject::Create("GamePlay")->AddComponent<RunDriver>();
        GameObject::Create("BackKey")->AddComponent<BackKey>();
    }
    void Drive() {
        std::string error;
        // Loads at once instead of at a later frame; the two frames after it let the new
        // components start.
        ASSERT_TRUE(world().scenes().LoadNow("Highway", error)) << error;
        Frames(2);
    }
    static GameObject* Group(GameView& hud, const char* name) {
        engine::Transform* t = hud.ViewObject->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    PauseView& view() { return *PauseViewPresenter::Instance->GetView(); }
    // Goes through the static pointer on each call instead of keeping a reference, so it gives the
    // current scene's input. It also hides the base fixture's input(), which is why Escape names
    // ScreenFixture.
    static InputSystem& input() { return *InputSystem::inputSystem; }
    std::string Text(const char* name) { return view().GetText(name)->text(); }
    bool Window(const char* image) { return view().GetImage(image)->gameObject()->activeSelf(); }
    // Press and release take a frame each, so a second call is a new key press and not a key still
    // held.
    void Escape() {
        ScreenFixture::input().QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        ScreenFixture::input().QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    std::unique_ptr<engine::PhysicsWorld> physics_;
    LineCarControl* car_ = nullptr;
};

TEST_F(Pause, PausingFreezesTheRunAndResumeRestoresIt) {
    Drive();
    // Half a second of driving, so there is a moving car to freeze.
    Frames(30);
    ASSERT_TRUE(Tap("btnPause"));
    EXPECT_TRUE(view().PanelShown());
    EXPECT_FALSE(GameViewPresenter::Instance->GetView()->PanelShown());
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    const engine::Vector3 at = car_->transform()->position();
    // A second of frames with time scale 0: frames still run, but the car must not move.
    Frames(60);
    EXPECT_EQ(car_->transform()->position(), at) << "the run stands still";

    ASSERT_TRUE(Tap("btnResume"));
    EXPECT_FALSE(view().PanelShown());
    EXPECT_TRUE(GameViewPresenter::Instance->GetView()->PanelShown());
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(10);
    // No pedal is pressed in this test; the car still gains z within ten frames once time runs
    // again.
    EXPECT_GT(car_->transform()->position().z, at.z) << "and moves on";
}

TEST_F(Pause, TheControlChoiceIsStoredAndAppliedAtOnce) {
    // Written before the scene is loaded, so the wheel is already the stored choice when the
    // screens start.
    PlayerPrefs::SetInt(PauseViewPresenter::kControlType, 2);
    Drive();
    ASSERT_TRUE(Tap("btnPause"));
    // Opening the screen with the wheel stored marks the wheel and stores it again.
    EXPECT_EQ(view().imgWheel->sprite(), view().sprOnOff[0].get());
    // Entry 0 of sprOnOff marks the chosen control and entry 1 the others.
    EXPECT_EQ(view().imgTilt->sprite(), view().sprOnOff[1].get());
    EXPECT_TRUE(car_->wheelControl);
    EXPECT_EQ(PlayerPrefs::GetInt("ControlType", -1), 2);

    struct Choice {
        const char* button;
        int stored;
        bool wheelControl;
    };
    ASSERT_TRUE(Tap("btnShowSet"));
    // The car's wheelControl is false for tilt alone; the arrow buttons and the wheel both set it.
    // The three input flags below tell those two apart, with one of them true for each choice.
    for (const Choice& c :
         {Choice{"btnTilt", 0, false}, Choice{"btnButton", 1, true}, Choice{"btnWheel", 2, true}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Tap(c.button));
        // The default of -1 matters for tilt, whose stored value is 0: a missing key cannot pass
        // for it.
        EXPECT_EQ(PlayerPrefs::GetInt("ControlType", -1), c.stored);
        EXPECT_EQ(car_->wheelControl, c.wheelControl);
        EXPECT_EQ(view().GetButton(c.button)->gameObject()->GetComponent<engine::Image>()->sprite(),
                  view().sprOnOff[0].get());
        EXPECT_EQ(input().accelInput, c.stored == 0) << "the input follows at once";
        EXPECT_EQ(input().arrowInput, c.stored == 1);
        EXPECT_EQ(input().sWheelControl, c.stored == 2);
    }
}

TEST_F(Pause, SoundAndMirrorSwitchAtOnce) {
    Drive();
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnShowSet"));
    EXPECT_EQ(Text("txtSound"), "On");
    ASSERT_TRUE(Tap("btnSound"));
    EXPECT_EQ(Text("txtSound"), "Off");
    EXPECT_TRUE(SetManager::Instance->SoundMute());

    // The mirror must start on, as the tap below toggles it and expects Off.
    ASSERT_TRUE(car_->backCamera->activeSelf());
    ASSERT_TRUE(Tap("btnMirrors"));
    EXPECT_EQ(Text("txtMirrors"), "Off");
    EXPECT_FALSE(car_->backCamera->activeSelf()) << "the mirror goes at once";
    // The mirror setting is stored as text, unlike the integer control type.
    EXPECT_EQ(PlayerPrefs::GetString("STR_MIRRORS"), "false");

    // Closing the settings, resuming and pausing again makes the screen show its state anew, so
    // the label cannot just be left over from the tap.
    ASSERT_TRUE(Tap("btnCloseSet"));
    ASSERT_TRUE(Tap("btnResume"));
    ASSERT_TRUE(Tap("btnPause"));
    EXPECT_EQ(Text("txtSound"), "Off") << "still off at the next pause";
}

TEST_F(Pause, RestartAsksFirstAndEscapeClosesTheQuestion) {
    Drive();
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnShowRestart"));
    EXPECT_TRUE(Window("imgRestart"));
    EXPECT_FALSE(view().Main->activeSelf()) << "the card steps aside for the question";
    // Escape closes the innermost window first: the question goes and the pause stays.
    Escape();
    EXPECT_FALSE(Window("imgRestart"));
    EXPECT_TRUE(view().Main->activeSelf());
    EXPECT_TRUE(view().PanelShown()) << "still paused";

    ASSERT_TRUE(Tap("btnShowRestart"));
    ASSERT_TRUE(Tap("btnNoRestart"));
    EXPECT_FALSE(Window("imgRestart"));
    // The question was closed by No, so it has to be opened again before Yes can be tapped.
    ASSERT_TRUE(Tap("btnShowRestart"));
    // By id: the new run's car may take the freed memory of the old one.
    const std::int64_t before = car_->GetInstanceID();
    ASSERT_TRUE(Tap("btnYesRestart"));
    Frames(1);  // the new scene's screens start
    EXPECT_EQ(ActiveScene(), "Highway");
    // car_ was set again by the scene's build function, so this asks the new car for its id.
    EXPECT_NE(car_->GetInstanceID(), before) << "a new run";
    // The restart came from a paused game, so the new run would stand still if the time scale of 0
    // carried over.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Pause, LeavingGoesToTheGarageAfterTheLoadingOverlay) {
    Drive();
    ASSERT_TRUE(Tap("btnPause"));
    ASSERT_TRUE(Tap("btnShowQuit"));
    EXPECT_TRUE(LoadingView::Instance->LoadingViewObj->activeSelf());
    // 85 frames are about 1.42 s, just short of the wait; the five below bring it to 90 frames, or
    // 1.5 s.
    Frames(85);  // 1.5 s of real time, with the game frozen
    EXPECT_EQ(ActiveScene(), "Highway");
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Garage");
    EXPECT_TRUE(log_.Contains("Quor++ExitMenu"));
}

TEST_F(Pause, EscapeOnTheOverScreenDeclinesTheOfferThenLeaves) {
    Drive();
    // As a crash leaves the screens: the driving screen goes, the over screen comes.
    GameViewPresenter::Instance->HidePanel();
    OverViewPresenter::Instance->ShowPanel();
    // The first press swaps the crash banner for the final one and stays in the scene; the second
    // one leaves.
    Escape();
    OverView& over = *OverViewPresenter::Instance->GetView();
    EXPECT_FALSE(over.GetImage("imgCrashed")->gameObject()->activeSelf());
    EXPECT_TRUE(over.GetImage("imgOver")->gameObject()->activeSelf());
    EXPECT_EQ(ActiveScene(), "Highway");
    Escape();
    // Unlike quitting from the pause screen, this exit needs no 1.5 s wait: the two frames inside
    // Escape are enough.
    EXPECT_EQ(ActiveScene(), "Garage");
}

}  // namespace
