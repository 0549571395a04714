// A panel of named widgets built from scene JSON, pressed by a recorded input script and by a
// key binding in a headless run; and the immediate-mode pass.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// Builds a small panel from scene JSON, then drives it with a recorded script, a key binding and
// direct taps, and reads the results from counters on Receiver, Pedal and PromoIcon. The
// ScriptedInput fixture registers the receiver type, loads the panel and keeps pointers to the two
// listening components. Input reaches a widget through its name: a script tap or a bound key is
// aimed at a visible button, and that button's click or pointer handlers raise the counters.
// PromoIcon takes another path, since it has no widget in the scene and asks GUI::Button during
// OnGUI whether it was tapped.
struct Receiver : Behaviour {
    int played = 0;
    void Played() { ++played; }
};

/// Counts presses and releases of the pedal it sits on.
struct Pedal : Behaviour, IPointerDownHandler, IPointerUpHandler {
    int downs = 0;
    int ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

// The reference resolution equals the fixture's 800 x 600 screen, so canvas units are screen
// pixels here. The two throttle buttons have the same rectangle and differ in their group: groupA
// starts inactive, groupG does not. The click call refers to its target and message by the strings
// "Receiver" and "Played", which must match the object and the registration in SetUp.
const char* kPanel = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 600]}],
   "children": [
     {"name": "btnPlay", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "sizeDelta": [200, 80], "anchoredPosition": [0, -100]},
        {"type": "Image", "color": "#3080FF"},
        {"type": "Button", "onClick": {"calls": [{"target": {"ref": "Receiver"}, "message": "Played"}]}}],
      "children": [
        {"name": "txtPlay", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "PLAY", "fontSize": 28, "alignment": "MiddleCenter"}]}]},
     {"name": "groupA", "active": false, "children": [
        {"name": "btnThrottleA", "components": [
           {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [120, 120],
            "anchoredPosition": [-100, 100]},
           {"type": "Image"}]}]},
     {"name": "groupG", "children": [
        {"name": "btnThrottleG", "components": [
           {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [120, 120],
            "anchoredPosition": [-100, 100]},
           {"type": "Image"}]}]}]}]})";

class ScriptedInput : public UiFixture {
protected:
    // Receiver has to be registered before BuildScene, because the JSON asks for that type and its
    // message by name. Pedal is not in the JSON, so it needs no registration and is added once the
    // scene has created its button.
    void SetUp() override {
        UiFixture::SetUp();
        Register<Receiver>("Receiver").Message("Played", &Receiver::Played);
        SceneLoader::BuildScene(world(), nlohmann::json::parse(kPanel), "panel.json",
                                world().ActiveSceneHandle());
        receiver = GameObject::Find("Receiver")->GetComponent<Receiver>();
        pedal = GameObject::Find("Canvas/groupG/btnThrottleG")->AddComponent<Pedal>();
    }
    Receiver* receiver = nullptr;
    Pedal* pedal = nullptr;
};

TEST_F(ScriptedInput, PanelFromSceneJsonHasItsNamedWidgets) {
    Frames(1);
    // The scene is loaded under the name "panel.json", so a log line that names it would be
    // counted here.
    EXPECT_EQ(log_.Count("panel.json"), 0);
    GameObject* play = GameObject::Find("Canvas/btnPlay");
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->GetComponent<Button>(), nullptr);
    EXPECT_EQ(play->transform()->Find("txtPlay")->gameObject()->GetComponent<Text>()->text(),
              "PLAY");
    Vector2 at;
    ASSERT_TRUE(ui().LocateButton("btnPlay", at));
    // The centre anchor is (400, 300) and the offset (0, -100), which gives (400, 200). For the
    // throttle below, the bottom-right anchor (800, 0) plus (-100, 100) gives (700, 100).
    EXPECT_EQ(at, (Vector2{400, 200}));
    ASSERT_TRUE(ui().LocateButton("btnThrottleG", at));
    EXPECT_EQ(at, (Vector2{700, 100}));
    EXPECT_FALSE(ui().LocateButton("btnThrottleA", at));  // its group is hidden
    EXPECT_GT(ui().drawList().quadCount(), 4u);           // two images and four letters
}

TEST_F(ScriptedInput, ScriptPressesNamedButtonsAndKeysHoldTheVisiblePedal) {
    // W is bound to both throttle buttons. With groupA hidden the press must go to btnThrottleG,
    // the one that carries the Pedal.
    input_->keyBindings().Add({{KeyCode::W}, {"btnThrottleA", "btnThrottleG"}, false});
    // Times are seconds and each line is one JSON object. The fourth line names a button the panel
    // lacks, to show that a bad name is logged with its script name and line number and does not
    // stop the script.
    input_->PlayScript(InputScript::Parse(R"({"t": 0.1, "type": "tap", "button": "btnPlay"}
{"t": 0.3, "type": "keyDown", "key": "W"}
{"t": 0.8, "type": "keyUp", "key": "W"}
{"t": 1.0, "type": "touchDown", "id": 2, "button": "btnNowhere"}
{"t": 1.0, "type": "touchUp", "id": 2}
)",
                                          "drive.jsonl"));
    // Stops at 0.5 s, between the key going down at 0.3 and up at 0.8, so the pedal must be held
    // with no release yet. The next run goes on to 1.5 s, past the last event at 1.0.
    world().RunSeconds(0.5);
    EXPECT_EQ(receiver->played, 1);
    EXPECT_EQ(pedal->downs, 1);
    EXPECT_EQ(pedal->ups, 0);
    world().RunSeconds(1.0);
    EXPECT_EQ(receiver->played, 1);
    EXPECT_EQ(pedal->downs, 1);
    EXPECT_EQ(pedal->ups, 1);
    EXPECT_TRUE(input_->scriptPlayer().finished());
    EXPECT_TRUE(log_.Contains("drive.jsonl:4: no visible button 'btnNowhere'"));
}

/// An immediate-mode promotion icon: draws a picture and opens when tapped.
struct PromoIcon : GuiBehaviour {
    Texture2D* picture = nullptr;
    int opened = 0;
    int passes = 0;
    void OnGUI() override {
        ++passes;
        // The picture is a plain pointer, so the test's local texture has to outlive the frames in
        // which this is drawn.
        if (GUI::Button({20, 10, 60, 60}, picture)) {
            ++opened;
        }
        GUI::Button({20, 10, 60, 60}, nullptr);  // a second button under the same tap
    }
};

TEST_F(ScriptedInput, ImmediateModeButtonDrawsInTopLeftPixelsAndReportsTaps) {
    auto picture = Texture2D::Solid(4, Color::red(), "icon");
    auto* icon = GameObject::Create("QuorAds")->AddComponent<PromoIcon>();
    icon->picture = picture.get();
    Frames(2);
    // OnGUI runs once a frame, and the count at the end of this test relies on that.
    EXPECT_EQ(icon->passes, 2);
    // The icon's quad: top-left origin (20, 10) becomes screen y 600 - 70 .. 600 - 10.
    bool drawn = false;
    const auto& v = ui().drawList().vertices();
    // Vertices come in fours, one group per quad. Index i is the bottom-left corner and i + 2 the
    // one diagonally opposite.
    for (size_t i = 0; i + 4 <= v.size(); i += 4) {
        if (v[i].position == Vector2{20, 530} && v[i + 2].position == Vector2{80, 590}) {
            drawn = true;
        }
    }
    EXPECT_TRUE(drawn);
    // Taps are given from the bottom left while GUI rectangles count from the top: y 560 is 600 -
    // 560 = 40 from the top, inside 10 to 70. The second tap misses because x 200 is beyond the
    // right edge at 80.
    Tap(0, {50, 560});
    EXPECT_EQ(icon->opened, 1);
    Tap(0, {200, 560});
    EXPECT_EQ(icon->opened, 1);
    icon->enabled(false);
    Frames(1);
    // Two frames at the start and two for each of the two taps make six. The frame after disabling
    // adds none.
    EXPECT_EQ(icon->passes, 6);  // none while disabled
}

}  // namespace
