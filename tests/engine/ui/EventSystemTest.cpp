// Event routing: hit-testing of overlapping and non-raycast widgets, press-hold-release, clicks,
// multi-touch, drags on a turning wheel, and widgets destroyed under a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

/// Records every pointer event it gets, as "down", "up", "click", "enter", "exit", "drag".
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

class Events : public UiFixture {};

TEST_F(Events, TopmostRaycastTargetWinsAndNonTargetsAreSeenThrough) {
    GameObject* canvas = MakeCanvas();
    Image* back = MakeImage(canvas, "back", {100, 100, 300, 300});
    Image* front = MakeImage(canvas, "front", {200, 200, 300, 300});  // later sibling: on top
    Image* glass = MakeImage(canvas, "glass", {0, 0, 800, 600});      // covers all, no target
    glass->raycastTarget(false);
    // A second canvas drawn earlier despite coming later, by its sorting order.
    GameObject* under = MakeCanvas("Under", -1);
    MakeImage(under, "underneath", {0, 0, 800, 600});
    Frames(1);

    struct Case {
        Vector2 at;
        const char* expect;
    };
    const Case cases[] = {
        {{150, 150}, "back"},      // only the back image
        {{250, 250}, "front"},     // the overlap: the later sibling
        {{450, 450}, "front"},     // only the front image
        {{50, 50}, "underneath"},  // through the glass to the lower canvas
    };
    for (const Case& c : cases) {
        GameObject* hit = ui().Raycast(c.at).gameObject.get();
        ASSERT_NE(hit, nullptr) << c.expect;
        EXPECT_EQ(hit->name(), c.expect);
    }
    std::vector<RaycastResult> all;
    ui().RaycastAll({250, 250}, all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name(), "front");
    EXPECT_EQ(all[1].gameObject->name(), "back");

    // A disabled image is no longer hit; a deactivated canvas takes its images away.
    front->enabled(false);
    EXPECT_EQ(ui().Raycast({250, 250}).gameObject->name(), "back");
    canvas->SetActive(false);
    EXPECT_EQ(ui().Raycast({250, 250}).gameObject->name(), "underneath");
    (void)back;
}

TEST_F(Events, PressHoldReleaseReportsDownAndUpOnceEach) {
    GameObject* canvas = MakeCanvas();
    Image* pedal = MakeImage(canvas, "btnThrottleG", {600, 50, 150, 150});
    auto* rec = pedal->gameObject()->AddComponent<Recorder>();
    Frames(1);

    Down(0, {650, 100});
    for (int i = 0; i < 30; ++i) {  // half a second held, finger resting
        Frames(1);
    }
    Move(0, {660, 105});  // wobbling on the pedal changes nothing
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down"}));
    Up(0);
    EXPECT_EQ(rec->Count("down"), 1);
    EXPECT_EQ(rec->Count("up"), 1);
    EXPECT_EQ(rec->Count("click"), 1);
    EXPECT_EQ(rec->Count("exit"), 1);
    Frames(5);
    EXPECT_EQ(rec->log.size(), 5u);
}

TEST_F(Events, SlidingOffAControlExitsItAndReleasingElsewhereIsNoClick) {
    GameObject* canvas = MakeCanvas();
    auto* rec =
        MakeImage(canvas, "btnBrake", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Frames(1);
    Down(3, {50, 50});
    Move(3, {300, 300});
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "exit"}));
    Up(3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

TEST_F(Events, TwoFingersHoldTwoControlsAtOnce) {
    GameObject* canvas = MakeCanvas();
    auto* gas =
        MakeImage(canvas, "gas", {600, 0, 200, 200})->gameObject()->AddComponent<Recorder>();
    auto* left =
        MakeImage(canvas, "left", {0, 0, 200, 200})->gameObject()->AddComponent<Recorder>();
    Frames(1);
    Down(0, {700, 100});
    Down(1, {100, 100});
    EXPECT_EQ(ui().eventSystem().GetObjectUnderPointer(0)->name(), "gas");
    EXPECT_EQ(ui().eventSystem().GetObjectUnderPointer(1)->name(), "left");
    Up(1);
    EXPECT_EQ(left->Count("up"), 1);
    EXPECT_EQ(gas->Count("up"), 0);  // still held by the other finger
    Up(0);
    EXPECT_EQ(gas->Count("up"), 1);
    EXPECT_FALSE(ui().eventSystem().IsPointerOverGameObject());
}

TEST_F(Events, EventsReachTheHandlerAboveAChildLabel) {
    GameObject* canvas = MakeCanvas();
    Image* button = MakeImage(canvas, "btnPlay", {100, 100, 200, 80});
    auto* b = button->gameObject()->AddComponent<Button>();
    MakeImage(button->gameObject(), "label", {0, 0, 200, 80});  // covers the button, is a target
    int clicks = 0;
    int id = b->onClick().AddListener([&] { ++clicks; });
    b->onClick().AddListener([&] { clicks += 10; });
    Frames(1);
    Tap(0, {150, 120});
    EXPECT_EQ(clicks, 11);
    b->onClick().RemoveListener(id);
    Tap(0, {150, 120});
    EXPECT_EQ(clicks, 21);
    b->onClick().RemoveAllListeners();
    b->interactable(false);
    Tap(0, {150, 120});
    EXPECT_EQ(clicks, 21);
}

TEST_F(Events, ListenerRemovingItselfDuringAClickIsSafe) {
    GameObject* canvas = MakeCanvas();
    auto* b = MakeImage(canvas, "btn", {0, 0, 100, 100})->gameObject()->AddComponent<Button>();
    int calls = 0;
    int self = 0;
    self = b->onClick().AddListener([&] {
        ++calls;
        b->onClick().RemoveListener(self);
        b->onClick().AddListener([&] { calls += 100; });  // heard from the next click on
    });
    Frames(1);
    Tap(0, {50, 50});
    EXPECT_EQ(calls, 1);
    Tap(0, {50, 50});
    EXPECT_EQ(calls, 101);
}

TEST_F(Events, WidgetDestroyedUnderAFingerIsNoCrash) {
    GameObject* canvas = MakeCanvas();
    Image* victim = MakeImage(canvas, "victim", {0, 0, 100, 100});
    auto* b = victim->gameObject()->AddComponent<Button>();
    Image* bomb = MakeImage(canvas, "bomb", {200, 0, 100, 100});
    auto* trigger = EventTrigger::Get(*bomb->gameObject());
    // Its own press destroys the bomb at once, in the middle of the event.
    trigger->AddListener(EventTriggerType::PointerDown,
                         [bomb](BaseEventData&) { Object::DestroyImmediate(bomb->gameObject()); });
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    Frames(1);

    Down(0, {50, 50});
    Object::Destroy(victim->gameObject());
    Frames(1);
    Up(0);
    EXPECT_EQ(clicks, 0);

    Down(1, {250, 50});
    Move(1, {280, 60});
    Up(1);
    EXPECT_EQ(ui().Raycast({250, 50}).gameObject.get(), nullptr);
}

TEST_F(Events, WheelTurnsWhileDraggedAndReportsPositionsAndDeltas) {
    GameObject* canvas = MakeCanvas();
    Image* wheel = MakeImage(canvas, "Wheel", {300, 200, 200, 200});
    wheel->rectTransform()->pivot({0.5f, 0.5f});
    wheel->rectTransform()->anchoredPosition({400, 300});
    Frames(1);

    // A steering wheel: the finger's angle about the centre turns it; it rotates its image.
    Vector3 corners[4];
    wheel->rectTransform()->GetWorldCorners(corners);
    Vector2 centre{corners[0].x + (corners[2].x - corners[0].x) / 2,
                   corners[2].y - (corners[2].y - corners[0].y) / 2};
    EXPECT_EQ(centre, (Vector2{400, 300}));
    float angle = 0.0f;
    float prev = 0.0f;
    std::vector<Vector2> deltas;
    auto fingerAngle = [&](Vector2 p) {
        Vector2 d = p - centre;
        return std::acos(Mathf::Clamp(d.y / d.magnitude(), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    };
    auto* trigger = EventTrigger::Get(*wheel->gameObject());
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData& e) {
        prev = fingerAngle(EventTrigger::AsPointer(e)->position);
    });
    trigger->AddListener(EventTriggerType::Drag, [&](BaseEventData& e) {
        PointerEventData* p = EventTrigger::AsPointer(e);
        deltas.push_back(p->delta);
        float a = fingerAngle(p->position);
        angle += (p->position.x > centre.x ? 1.0f : -1.0f) * (a - prev);
        prev = a;
        wheel->transform()->localEulerAngles({0, 0, -angle});
    });
    int ups = 0;
    trigger->AddListener(EventTriggerType::PointerUp, [&](BaseEventData&) { ++ups; });

    Down(0, {400, 380});  // top of the wheel
    Move(0, {405, 380});  // under the drag threshold: no drag yet
    EXPECT_TRUE(deltas.empty());
    Move(0, {480, 300});  // a quarter turn to the right
    Move(0, {457, 243});  // three eighths, over the turned (rotated) image
    Up(0);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[0], (Vector2{75, -80}));
    EXPECT_EQ(deltas[1], (Vector2{-23, -57}));
    EXPECT_NEAR(angle, 135.0f, 0.1f);
    EXPECT_EQ(ups, 1);
    // The hit test follows the rotation: a 45-degree turn moves a corner out of the image.
    wheel->transform()->localEulerAngles({0, 0, 45});
    Frames(1);
    EXPECT_EQ(ui().Raycast({305, 205}).gameObject.get(), nullptr);
    EXPECT_EQ(ui().Raycast({400, 395}).gameObject.get(), wheel->gameObject());
}

}  // namespace
