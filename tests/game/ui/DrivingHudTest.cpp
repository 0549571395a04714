// The driving HUD as shipped (prefabs): held controls reported on touch down and touch up in all
// three control sets, clicks for the rest, the camera markers, the horn, the gauge, caption and
// overlay, the information display's numbers and a screen whose scene lacks its controls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;

// These tests put the two driving screens on a canvas and work them by touch, by key, by recorded
// script or by direct calls to their presenters. A control's message goes from the view through
// OnSendMessage to the presenter. Tests that call Record put a list in place of that last step and
// check what was sent, while the others leave it alone and check what the presenter did. SetUp
// creates the services before the screens and then runs one frame, as the presenters exist only
// after they have started.
class DrivingHud : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        CreateServices();
        canvas_ = MakeCanvas();
        Spawn("UI/Screens/GameInfoView", canvas_);
        Spawn("UI/Screens/GameView", canvas_);
        Frames(1);  // presenters start
        hud_ = GameViewPresenter::Instance.get();
        info_ = GameInfoViewPresenter::Instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(hud_ && info_);
    }
    // Goes through the pointer kept by SetUp, so it must not be used once that canvas has been
    // destroyed.
    GameView& view() { return *hud_->GetView(); }
    GameInfoView& infoView() { return *info_->GetView(); }
    /// Records what the view sends instead of letting the presenter act on it.
    void Record() {
        // Replaces the presenter's handler for the rest of the test. Both texts are copied into
        // strings, because a string_view may point at storage that ends with the call.
        view().OnSendMessage = [this](std::string_view v, const ViewArg& o) {
            sent_.emplace_back(std::string(v), std::string(o.Text()));
        };
    }
    /// Shows one control set, as the input component does for the stored choice.
    void ShowControls(const char* set) {
        for (const char* s : {"ControlsTilt", "ControlsArrows", "ControlsWheel"}) {
            GameObject* group = nullptr;
            // Looks through the direct children by name, since the group wanted may be one that is
            // switched off at the moment.
            for (engine::Transform* t : view().ViewObject->transform()->children()) {
                if (t->gameObject()->name() == s) {
                    group = t->gameObject();
                }
            }
            // A failed ASSERT leaves only this helper; the test that called it carries on and is
            // marked as failed.
            ASSERT_NE(group, nullptr) << s;
            // Switches the other two groups off as well, so one set is active at a time.
            group->SetActive(std::string(s) == set);
        }
    }
    std::string Text(ViewMonoBase& v, const char* name) { return v.GetText(name)->text(); }

    GameObject* canvas_ = nullptr;
    GameViewPresenter* hud_ = nullptr;
    GameInfoViewPresenter* info_ = nullptr;
    // Event name and argument text in the order sent. An argument of true or false arrives as
    // "True" or "False", and a message without one has an empty text.
    std::vector<std::pair<std::string, std::string>> sent_;
};

using Sent = std::vector<std::pair<std::string, std::string>>;

TEST_F(DrivingHud, HeldControlsReportTouchDownAndTouchUpInEveryControlSet) {
    struct Case {
        const char* set;
        const char* button;
        const char* event;
    };
    // Buttons are looked up by these exact names, so btnBarkeA has to stay spelt as it is. The
    // sets use different button names but send the same events.
    const Case cases[] = {
        {"ControlsTilt", "btnThrottleG", "Throttle"},
        {"ControlsTilt", "btnBrakeG", "Brake"},
        {"ControlsArrows", "btnThrottleA", "Throttle"},
        {"ControlsArrows", "btnBarkeA", "Brake"},
        {"ControlsArrows", "btnSteerLeft", "Left"},
        {"ControlsArrows", "btnSteerRight", "Right"},
        {"ControlsWheel", "btnThrottleW", "Throttle"},
        {"ControlsWheel", "btnBrakeW", "Brake"},
        {"ControlsTilt", "btnFull", "Full"},
        {"ControlsWheel", "btnHorn", "Horn"},
    };
    Record();
    for (const Case& c : cases) {
        ShowControls(c.set);
        sent_.clear();
        ASSERT_TRUE(Press(c.button)) << c.button;
        EXPECT_EQ(sent_, (Sent{{c.event, "True"}})) << c.button << " on touch down";
        // Holding is the presenter's business: the view reports only the two changes, not one
        // message per frame.
        Frames(30);
        EXPECT_EQ(sent_.size(), 1u) << c.button << " held: nothing more while held";
        Release();
        // Exactly two entries: a click message sent on release would add a third.
        EXPECT_EQ(sent_, (Sent{{c.event, "True"}, {c.event, "False"}}))
            << c.button << " on touch up, and nothing on its click";
    }
}

TEST_F(DrivingHud, ClickControlsReportOnceOnClick) {
    // Button, then the event and its argument. The five camera buttons share one event and differ
    // only in the argument.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"btnPause", {"Pause", ""}},
        {"btnRetry", {"Retry", ""}},
        {"btnToggleReversing", {"ToggleReversing", ""}},
        {"btnNextCamLeft", {"NextCam", "Left"}},
        {"btnNextCamRight", {"NextCam", "Right"}},
        {"btnNextCamCenter", {"NextCam", "Center"}},
        {"btnNextCamBack", {"NextCam", "Back"}},
        {"btnNextCamForward", {"NextCam", "Forward"}},
    };
    Record();
    for (const auto& [button, expected] : cases) {
        sent_.clear();
        ASSERT_TRUE(Press(button));
        // Checked between touch down and touch up, which sets these apart from the held controls.
        EXPECT_TRUE(sent_.empty()) << button << ": nothing on touch down";
        Release();
        EXPECT_EQ(sent_, (Sent{{expected.first, expected.second}})) << button;
    }
}

TEST_F(DrivingHud, DesktopKeysPressTheControlsByName) {
    // Takes the place of the input that the fixture set up, so the keys go through the real
    // bindings.
    input_ = engine::InstallInput(world());  // the shipped key bindings
    Record();
    struct Case {
        engine::KeyCode key;
        const char* event;
        bool held;
    };
    const Case cases[] = {
        {engine::KeyCode::W, "Throttle", true}, {engine::KeyCode::S, "Brake", true},
        {engine::KeyCode::Space, "Full", true}, {engine::KeyCode::H, "Horn", true},
        {engine::KeyCode::P, "Pause", false},   {engine::KeyCode::Backspace, "Retry", false},
    };
    for (const Case& c : cases) {
        sent_.clear();
        input().QueueKey(c.key, true);
        // Frames run between key down and key up so that the two are handled apart, as in a real
        // key press.
        Frames(3);
        input().QueueKey(c.key, false);
        Frames(3);
        // A held control gives a pair of messages, a click control a single one with no argument.
        const Sent expected =
            c.held ? Sent{{c.event, "True"}, {c.event, "False"}} : Sent{{c.event, ""}};
        EXPECT_EQ(sent_, expected) << c.event;
    }
}

TEST_F(DrivingHud, RecordedScriptsPressControlsByName) {
    Record();
    // Each finger has its own id, and a touchUp names only the id, so the control it lets go is
    // the one that finger went down on. Fingers 3 and 4 overlap from 0.2 s to 0.5 s.
    input_->PlayScript(engine::InputScript::Parse(
        R"({"t": 0.1, "type": "touchDown", "id": 3, "button": "btnThrottleG"}
{"t": 0.2, "type": "touchDown", "id": 4, "button": "btnFull"}
{"t": 0.5, "type": "touchUp", "id": 3}
{"t": 0.6, "type": "touchUp", "id": 4}
{"t": 0.7, "type": "tap", "button": "btnNextCamForward"}
{"t": 0.9, "type": "tap", "button": "btnToggleReversing"})",
        "hud.jsonl"));
    // Must run past the last entry, at 0.9 s, or the final tap would be missing from the list.
    Frames(70);
    EXPECT_EQ(sent_, (Sent{{"Throttle", "True"},
                           {"Full", "True"},
                           {"Throttle", "False"},
                           {"Full", "False"},
                           {"NextCam", "Forward"},
                           {"ToggleReversing", ""}}))
        << "two controls held at once by two fingers";
}

TEST_F(DrivingHud, ACameraButtonMarksOnlyItsCamera) {
    const char* cameras[] = {"Left", "Right", "Center", "Back", "Forward"};
    for (const char* chosen : cameras) {
        // Record is not called here, so the tap reaches the presenter, which sets the markers.
        ASSERT_TRUE(Tap(std::string("btnNextCam") + chosen));
        // All five markers are checked after each choice, so one left on from the choice before is
        // caught.
        for (const char* camera : cameras) {
            const std::string marker = std::string("imgNextCam") + camera;
            EXPECT_EQ(view().GetImage(marker)->gameObject()->activeSelf(),
                      std::string(camera) == chosen)
                << marker << " after " << chosen;
        }
    }
}

TEST_F(DrivingHud, TheHornSoundsOnTouchDownAndAgainOnTouchUp) {
    GameObject* sounds = GameObject::Create("SoundManager");
    // ResDir is set before the frame in which the component starts.
    sounds->AddComponent<SoundManager>()->ResDir = "Sounds";
    Frames(1);
    engine::AudioSource* source = SoundManager::Instance->btnAudioSource.get();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(Press("btnHorn"));
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "Car_Horn2");
    EXPECT_TRUE(source->isPlaying());
    // Silenced first, so that a playing source after Release can only mean a second start.
    source->Stop();
    Release();
    EXPECT_TRUE(source->isPlaying()) << "played again on touch up";
    // A click sound would have replaced the clip on the same source.
    EXPECT_EQ(source->clip->name(), "Car_Horn2") << "the horn has no click";
}

TEST_F(DrivingHud, ClicksSoundButHeldControlsDoNot) {
    GameObject* sounds = GameObject::Create("SoundManager");
    sounds->AddComponent<SoundManager>()->ResDir = "Sounds";
    Frames(1);
    engine::AudioSource* source = SoundManager::Instance->btnAudioSource.get();
    ASSERT_TRUE(Tap("btnNextCamLeft"));
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "click");
    EXPECT_TRUE(source->isPlaying());
    for (const char* held : {"btnThrottleG", "btnBrakeG", "btnFull"}) {
        // Stops what the tap before started; otherwise its sound could still be playing and fail
        // the check.
        source->Stop();
        ASSERT_TRUE(Tap(held));
        EXPECT_FALSE(source->isPlaying()) << held;
    }
    source->Stop();
    ASSERT_TRUE(Tap("btnToggleReversing"));
    EXPECT_FALSE(source->isPlaying()) << "the reverse toggle has no click either";
}

TEST_F(DrivingHud, GaugeCaptionAndOverlay) {
    // 4 of 10 gives a fill of 0.4.
    hud_->UpdateFull(4.0f);
    EXPECT_FLOAT_EQ(view().imgFull->fillAmount(), 0.4f) << "a reserve of 10 fills the gauge";
    PlayerManager::Instance->player.curLevel = 3;
    // Time and state are set to paused beforehand, so the checks below show that ShowPanel itself
    // puts both back.
    engine::Time::timeScale(0.0f);
    GameMgr::Instance->GameState(GameState::PAUSE);
    hud_->ShowPanel();
    EXPECT_EQ(Text(view(), "txtMisson"), "MISSION 3");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);

    hud_->ShowBroken(true);
    hud_->HidePanel();
    // activeInHierarchy also takes in the parents, so this fails if the overlay is ever moved
    // under the panel that HidePanel switches off.
    EXPECT_TRUE(view().Broken->activeInHierarchy()) << "the cracks stay behind the over screen";
    hud_->ShowBroken(false);
    EXPECT_FALSE(view().Broken->activeSelf());
}

TEST_F(DrivingHud, TheHiddenOverlaysPicturesAreDecodingBeforeTheFirstCrash) {
    ASSERT_FALSE(view().Broken->activeSelf());
    int pictures = 0;
    // The argument true takes in inactive objects; the overlay is hidden, so without it the loop
    // could find nothing.
    for (engine::Image* image : view().Broken->GetComponentsInChildren<engine::Image>(true)) {
        engine::Texture2D* texture = image->sprite() ? image->sprite()->texture() : nullptr;
        if (texture) {
            ++pictures;
            // Either the decoding is under way or it is already done. A picture still pending with
            // no work started would have to be decoded when the overlay first appears.
            EXPECT_TRUE(texture->decodingInBackground() || !texture->decodePending());
        }
    }
    // Without this the test would pass on an overlay that has no pictures.
    EXPECT_GT(pictures, 0);
}

TEST_F(DrivingHud, InformationDisplayShowsWholeKilometresGearsFromOneAndReplaysTheOvertake) {
    struct Case {
        float speed;
        const char* shown;
        float needle;  ///< degrees, anticlockwise from straight up
    };
    // The needle starts at 135 degrees and turns 270 over 240 km/h, so 99.9 gives 135 - 112.4 =
    // 22.6. At 300 it stops at its end, -135, while the number still shows 300. The text cuts the
    // fraction, so 99.9 reads 99.
    for (const Case& c : {Case{99.9f, "99", 135.0f - 99.9f / 240.0f * 270.0f},
                          Case{0.0f, "0", 135.0f}, Case{300.0f, "300", -135.0f}}) {
        info_->UpdateCurrentSpeed(c.speed);
        EXPECT_EQ(Text(infoView(), "txtCurrentSpeed"), c.shown);
        const float z = infoView().GetImage("imgSpeedPointer")->transform()->localEulerAngles().z;
        // The same direction may be read back a full turn away, as 225 for -135; the remainder by
        // 360 makes that difference 0.
        EXPECT_NEAR(std::remainder(z - c.needle, 360.0f), 0.0f, 0.01f) << c.speed;
    }
    // Gears are counted from zero inside and from one on the screen.
    info_->UpdateGear(0);
    EXPECT_EQ(Text(infoView(), "txtCurrentGear"), "1");
    info_->UpdateGear(4);
    EXPECT_EQ(Text(infoView(), "txtCurrentGear"), "5");

    GameObject* pass = infoView().GetText("txtPassScore")->gameObject();
    EXPECT_FALSE(pass->activeSelf()) << "no effect before the first overtake";
    // The score is set first, because UpdateScore takes no value and passes on the one held by the
    // manager.
    GameMgr::Instance->score = 5;
    GameMgr::Instance->UpdateScore();
    EXPECT_EQ(Text(infoView(), "txtScore"), "5");
    EXPECT_TRUE(pass->activeSelf());
    Frames(60);
    EXPECT_FLOAT_EQ(infoView().GetText("txtPassScore")->color().a, 0.0f) << "faded out";
    GameMgr::Instance->score = 10;
    GameMgr::Instance->UpdateScore();
    // One frame into the replay the text must be almost opaque again; an effect that plays only
    // once would stay at 0.
    Frames(1);
    EXPECT_GT(infoView().GetText("txtPassScore")->color().a, 0.9f) << "replayed";
}

TEST_F(DrivingHud, RetryReloadsTheDrivingScene) {
    world().scenes().SetBuildList({"Garage", "Highway"});
    // The scene is built by this function on each load, so a reload makes a new marker object.
    world().scenes().RegisterScene("Highway", [this] {
        GameObject::Create("HighwayMarker");
        Spawn("UI/Screens/GameView", MakeCanvas());
    });
    std::string error;
    ASSERT_TRUE(world().scenes().LoadNow("Highway", error)) << error;
    // A Ref turns false when its object is destroyed. The reloaded scene has a marker of the same
    // name, so looking it up by name would not show that the old one is gone.
    engine::Ref<GameObject> marker = GameObject::Find("HighwayMarker");
    // Any value but 1 will do: it shows that the retry restores normal speed.
    engine::Time::timeScale(0.5f);
    ASSERT_TRUE(Tap("btnRetry"));
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Highway");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DrivingHud, WithoutAPauseScreenPauseKeepsTheControls) {
    // SetUp spawns no pause screen. Hiding the controls anyway would leave the player with nothing
    // on the screen to go on with.
    ASSERT_TRUE(Tap("btnPause"));
    EXPECT_TRUE(view().PanelShown());
}

TEST_F(DrivingHud, AScreenWithoutItsControlsStillWorksAndStaysQuiet) {
    // The screens from SetUp go with their canvas, so hud_, info_ and view() must not be used from
    // here on; the test takes the new presenters from Instance.
    engine::Object::DestroyImmediate(canvas_);
    GameObject* canvas = MakeCanvas();
    GameObject* root = MakeRect(canvas, "BareHud", {0, 0, 1280, 720});
    // Kept inactive while the views are added, so that ViewObject is set before they wake up.
    root->SetActive(false);
    GameObject* panel = MakeRect(root, "Panel", {0, 0, 1280, 720});
    root->AddComponent<GameView>()->ViewObject = panel;
    root->AddComponent<GameInfoView>()->ViewObject = panel;
    root->SetActive(true);
    Frames(1);
    // Taken after the start frame: messages about missing controls are allowed while starting, but
    // not from the calls below.
    const int logged = static_cast<int>(log_.Entries().size());
    GameViewPresenter& hud = *GameViewPresenter::Instance;
    hud.UpdateFull(3.0f);
    hud.ShowBroken(true);
    hud.UpdateMissonNum(2);
    hud.Execute("NextCam", ViewArg::Member(CameraType::Left));
    hud.Execute("Horn", ViewArg(true));
    // An event name the presenter does not know, with a number as its argument, must pass without
    // a message too.
    hud.Execute("Bogus", ViewArg(7));
    // New values on each frame make the display look for its missing texts again and again, which
    // is where repeated messages would come from.
    for (int i = 0; i < 60; ++i) {
        GameInfoViewPresenter::Instance->UpdateScore(i);
        GameInfoViewPresenter::Instance->UpdateCurrentSpeed(static_cast<float>(i));
        GameInfoViewPresenter::Instance->UpdateGear(i % 5);
        Frames(1);
    }
    EXPECT_EQ(static_cast<int>(log_.Entries().size()), logged) << "nothing logged per frame";
}

}  // namespace
