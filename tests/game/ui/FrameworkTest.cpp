// The view-presenter framework: binding by name prefix below the panel root (inactive controls
// included, duplicates reported and the first kept), dispatch of presses by event name with
// payloads, a view without a presenter, and the small components (pointer listener, hold
// button, pulsing icon, bobbing element).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraType.h"
#include "game/ui/CoinsJump.h"
#include "game/ui/EventButtonOnPress.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/GameView.h"
#include "game/ui/IconAni.h"
#include "game/ui/ObjMonoBase.h"
#include "game/ui/ObjPresenterMono.h"
#include "game/ui/ViewMono.h"
#include "game/ui/ViewPresenterMono.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;

// The values double as indexes into kNames below: Paint = 2 is the third name. Stop is never sent
// by either probe view.
enum class ProbeViewEvent { Play = 0, Stop = 1, Paint = 2 };

}  // namespace

// A specialisation has to sit in the namespace of its primary template, so the anonymous namespace
// is closed before it and reopened after.
template <>
struct ScreenEnumNames<ProbeViewEvent> {
    // Listed in enumerator order. The tests compare the names a presenter receives with these
    // strings, so a new enumerator needs its name at the matching position.
    static constexpr std::array<std::string_view, 3> kNames = {"Play", "Stop", "Paint"};
};

namespace {

// View and presenter name each other as template arguments, so the presenter is declared before
// the view and defined after it.
class ProbeViewPresenter;

/// A screen with two listed buttons; "btnPlay" sends a level number, "btnPaint" a colour.
class ProbeView : public ViewMono<ProbeViewPresenter> {
public:
    // The base class goes first, and a true from it ends the handling before anything is sent.
    // That is also its answer when no presenter exists, as the LoneView test shows.
    bool HandButton(GameObject* btn) override {
        if (ViewMono::HandButton(btn)) {
            return true;
        }
        // Only these two names send an event. For any other button FindEvent gives null and the
        // press is dropped, which the btnUnlisted test relies on.
        static constexpr NamedEvent<ProbeViewEvent> kButtons[] = {
            {"btnPlay", ProbeViewEvent::Play},
            {"btnPaint", ProbeViewEvent::Paint},
        };
        if (const auto* e = FindEvent<ProbeViewEvent>(kButtons, btn->name())) {
            // Both branches are wrapped in ViewArg because the conditional needs one common type
            // for a colour and an int.
            Send(e->event, e->event == ProbeViewEvent::Paint ? ViewArg(engine::Color{1, 0.5f, 0})
                                                             : ViewArg(3));
        }
        return false;
    }
};

class ProbeViewPresenter : public ViewPresenterMono<ProbeViewPresenter, ProbeView> {
public:
    std::vector<std::pair<std::string, ViewArg>> calls;
    // The string_view is copied into an owned std::string, so the record stays valid after the
    // sender's text is gone.
    void Execute(std::string_view vv, const ViewArg& o) override { calls.emplace_back(vv, o); }
};

class ProbeObjPresenter;

/// A single object (not a panel) with one listed button.
class ProbeObj : public ObjMono<ProbeObjPresenter> {
public:
    // Same contract as ProbeView::HandButton, but the name is compared directly and the event goes
    // out as text through OnSendMessage.
    bool HandButton(GameObject* btn) override {
        if (ObjMono::HandButton(btn)) {
            return true;
        }
        if (btn->name() == "btnSpin") {
            OnSendMessage(EnumText(ProbeViewEvent::Play), ViewArg(true));
        }
        return false;
    }
};

class ProbeObjPresenter : public ObjPresenterMono<ProbeObjPresenter, ProbeObj> {
public:
    std::vector<std::string> calls;
    void Execute(std::string_view vv, const ViewArg& o) override {
        // Event and payload are joined into one string, so a press on btnSpin is recorded as
        // "Play:True".
        calls.push_back(std::string(vv) + ":" + std::string(o.Text()));
    }
};

/// A view no presenter ever registers with.
class LoneView : public ViewMonoBase {
public:
    // Binds directly, because this view derives from the plain base and names no presenter type.
    void Awake() override { Bind(); }
};

class Framework : public screentest::ScreenFixture {
protected:
    /// A screen root (inactive while it is built) with its panel below it; `build` adds the
    /// controls; the root is switched on at the end, so the view wakes and binds.
    template <typename View, typename Build>
    View* MakeScreen(Build&& build) {
        GameObject* canvas = MakeCanvas();
        GameObject* root = MakeRect(canvas, "Screen", {0, 0, 1280, 720});
        // Inactive before the component is added, so the view cannot wake while ViewObject is
        // still unset and the panel is empty.
        root->SetActive(false);
        GameObject* panel = MakeRect(root, "Panel", {0, 0, 1280, 720});
        build(panel);
        View* view = root->AddComponent<View>();
        // Has to be set before the root is switched on, since the binding done on waking searches
        // below this object.
        view->ViewObject = panel;
        root->SetActive(true);
        return view;
    }
};

TEST_F(Framework, BindsByPrefixBelowThePanelIncludingInactiveControls) {
    GameObject* hidden = nullptr;
    ProbeView* view = MakeScreen<ProbeView>([&](GameObject* panel) {
        hidden = MakeRect(panel, "Hidden");
        hidden->SetActive(false);
        // Below an inactive parent, so it is found only if the search also visits inactive
        // objects.
        MakeButton(hidden, "btnPlay", {100, 100, 120, 60});
        MakeButton(panel, "Play", {300, 100, 120, 60});  // no prefix: not bound
        MakeText(panel, "txtScore");
        MakeText(panel, "Score");
        MakeImage(panel, "imgCar");
        MakeImage(panel, "Icon");
    });
    Frames(1);
    EXPECT_NE(view->GetButton("btnPlay"), nullptr) << "inactive controls are bound too";
    EXPECT_EQ(view->GetButton("Play"), nullptr);
    EXPECT_NE(view->GetText("txtScore"), nullptr);
    EXPECT_EQ(view->GetText("Score"), nullptr);
    EXPECT_NE(view->GetImage("imgCar"), nullptr);
    EXPECT_EQ(view->GetImage("Icon"), nullptr);
    EXPECT_EQ(ProbeViewPresenter::Instance.get(), view->GetComponent<ProbeViewPresenter>())
        << "the view added its presenter, which published itself";

    // The button was bound while hidden. Showing its parent must be enough to make it work,
    // without a second bind.
    hidden->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Tap("btnPlay"));
    ASSERT_EQ(ProbeViewPresenter::Instance->calls.size(), 1u) << "works once shown";
    EXPECT_EQ(ProbeViewPresenter::Instance->calls[0].first, "Play");
    // The tap itself succeeds because a real button is there, but the call count stays at 1.
    ASSERT_TRUE(Tap("Play"));
    EXPECT_EQ(ProbeViewPresenter::Instance->calls.size(), 1u) << "an unbound button sends nothing";
}

TEST_F(Framework, ADuplicateNameKeepsTheFirstAndIsReportedOnce) {
    engine::Text* firstText = nullptr;
    engine::Text* secondText = nullptr;
    engine::Button* firstButton = nullptr;
    engine::Button* secondButton = nullptr;
    ProbeView* view = MakeScreen<ProbeView>([&](GameObject* panel) {
        firstButton = MakeButton(panel, "btnPlay", {100, 100, 120, 60});
        secondButton = MakeButton(panel, "btnPlay", {400, 100, 120, 60});
        firstText = MakeText(panel, "txtScore");
        secondText = MakeText(panel, "txtScore");
        MakeImage(panel, "imgCar");
        MakeImage(panel, "imgCar");
    });
    Frames(1);
    // Two controls share each name: the first is stored silently and the second causes the one
    // report, hence a count of 1 and not 2.
    EXPECT_EQ(log_.Count("btnPlay Button has key"), 1);
    EXPECT_EQ(log_.Count("txtScore TextDict has key"), 1);
    EXPECT_EQ(log_.Count("imgCar ImgDict has key"), 1);
    EXPECT_EQ(view->GetButton("btnPlay"), firstButton);

    view->UpdateText("txtScore", 42);
    EXPECT_EQ(firstText->text(), "42");
    EXPECT_EQ(secondText->text(), "") << "only the first label is bound";

    // Pressed through its pointer, because a tap by name could not tell the two buttons apart. The
    // event is chosen from the object's name, so this one sends Play as well.
    secondButton->Press();
    EXPECT_EQ(ProbeViewPresenter::Instance->calls.size(), 1u)
        << "the later button still reports its presses";
    (void)firstButton;
}

TEST_F(Framework, PressesCarryTheirEventNameAndPayload) {
    MakeScreen<ProbeView>([&](GameObject* panel) {
        MakeButton(panel, "btnPlay", {100, 100, 120, 60});
        MakeButton(panel, "btnPaint", {300, 100, 120, 60});
        MakeButton(panel, "btnUnlisted", {500, 100, 120, 60});
    });
    Frames(1);
    ASSERT_TRUE(Tap("btnPlay"));
    ASSERT_TRUE(Tap("btnPaint"));
    ASSERT_TRUE(Tap("btnUnlisted"));
    const auto& calls = ProbeViewPresenter::Instance->calls;
    // Three taps but two calls: btnUnlisted has the prefix and is bound, yet has no entry in the
    // view's table.
    ASSERT_EQ(calls.size(), 2u) << "an unlisted name does nothing";
    EXPECT_EQ(calls[0].first, "Play");
    EXPECT_EQ(calls[0].second.ReadInt(), 3);
    EXPECT_EQ(calls[1].first, "Paint");
    // Asserted before the optional is dereferenced below.
    ASSERT_TRUE(calls[1].second.ReadColor().has_value());
    EXPECT_FLOAT_EQ(calls[1].second.ReadColor()->g, 0.5f);
}

// Each payload is held as text and parsed on reading, so these cases fix both the written form
// ("True", "-17", "Back") and which readers accept it.
TEST(ViewArgs, PayloadsRoundTripThroughTheirText) {
    EXPECT_EQ(ViewArg(true).Text(), "True");
    EXPECT_EQ(ViewArg(true).ReadBool(), true);
    EXPECT_EQ(ViewArg(false).ReadBool(), false);
    EXPECT_EQ(ViewArg(-17).Text(), "-17");
    EXPECT_EQ(ViewArg(-17).ReadInt(), -17);
    EXPECT_EQ(ViewArg::Member(CameraType::Back).Text(), "Back");
    EXPECT_EQ(ViewArg::Member(CameraType::Back).ReadEnum<CameraType>(), CameraType::Back);
    EXPECT_EQ(ViewArg(4).ReadEnum<CameraType>(), CameraType::Forward) << "a number names a member";
    // The components are exact binary fractions, so the comparison after the round trip can ask
    // for equality.
    const engine::Color c{0.25f, 0.5f, 0.75f, 1.0f};
    ASSERT_TRUE(ViewArg(c).ReadColor().has_value());
    EXPECT_EQ(*ViewArg(c).ReadColor(), c);

    // Mismatched kinds read as nothing rather than as a wrong value.
    EXPECT_FALSE(ViewArg().ReadBool().has_value());
    // Only bool text reads as a bool, so the number 7 is refused rather than taken as true.
    EXPECT_FALSE(ViewArg(7).ReadBool().has_value());
    // A number reads as an enum only if a member has that value: 4 gives Forward above, 9 gives
    // nothing.
    EXPECT_FALSE(ViewArg(9).ReadEnum<CameraType>().has_value());
    EXPECT_FALSE(ViewArg(true).ReadInt().has_value());
    EXPECT_FALSE(ViewArg(1).ReadColor().has_value());
    EXPECT_FALSE(ParseEnum<GameViewEvent>("throttle").has_value()) << "names are case-sensitive";
}

TEST_F(Framework, AViewWithoutPresenterIgnoresPresses) {
    LoneView* view = MakeScreen<LoneView>([&](GameObject* panel) {
        MakeButton(panel, "btnPlay", {100, 100, 120, 60});
    });
    Frames(1);
    // True without a presenter means "handled", which makes a derived view return before it tries
    // to send.
    EXPECT_TRUE(view->HandButton(view->GetButton("btnPlay")->gameObject()));
    EXPECT_TRUE(Tap("btnPlay"));
    view->HidePanel();
    // Hiding twice must be harmless and is not counted: the single ShowPanel below brings the
    // panel back.
    view->HidePanel();
    EXPECT_FALSE(view->PanelShown());
    view->ShowPanel();
    EXPECT_TRUE(view->PanelShown());
}

TEST_F(Framework, ASingleObjectViewDispatchesAndShowsItself) {
    GameObject* canvas = MakeCanvas();
    GameObject* car = MakeRect(canvas, "CarObj", {0, 0, 400, 300});
    // Plays the part of the inactive root in MakeScreen: the buttons exist before the view wakes.
    // ViewObject is left unset on purpose, for the hide check at the end.
    car->SetActive(false);
    MakeButton(car, "btnSpin", {100, 100, 120, 60});
    MakeButton(car, "Spin", {300, 100, 120, 60});
    ProbeObj* obj = car->AddComponent<ProbeObj>();
    car->SetActive(true);
    ASSERT_TRUE(Tap("btnSpin"));
    ASSERT_TRUE(Tap("Spin"));
    ASSERT_NE(ProbeObjPresenter::Instance.get(), nullptr);
    // One entry for two taps, since "Spin" lacks the prefix and is never bound.
    EXPECT_EQ(ProbeObjPresenter::Instance->calls, (std::vector<std::string>{"Play:True"}));
    // Called on the presenter but checked on the car object, so the request has to pass through
    // the view.
    ProbeObjPresenter::Instance->HideObj();
    EXPECT_FALSE(car->activeSelf()) << "without its own ViewObject it shows and hides itself";
    ProbeObjPresenter::Instance->ShowObj();
    EXPECT_TRUE(car->activeSelf());
    (void)obj;
}

TEST_F(Framework, PointerListenerRelaysEachEventWithItsObject) {
    GameObject* canvas = MakeCanvas();
    engine::Button* button = MakeButton(canvas, "btnHold", {100, 100, 200, 100});
    EventTriggerListener* listener = EventTriggerListener::Get(*button->gameObject());
    EXPECT_EQ(EventTriggerListener::Get(*button->gameObject()), listener) << "one per object";
    std::vector<std::string> seen;
    // Builds a callback that keeps `what` as a bare pointer, which is fine for the string literals
    // passed here, and `seen` by reference, so `seen` must outlive the listener's use.
    auto record = [&seen](const char* what) {
        return
            [&seen, what](GameObject* go) { seen.push_back(std::string(what) + ":" + go->name()); };
    };
    listener->onDown = record("down");
    listener->onUp = record("up");
    listener->onClick = record("click");
    listener->onEnter = record("enter");
    // onExit left unset: skipped.
    Frames(1);
    ASSERT_TRUE(Tap("btnHold"));
    // The order is part of the contract: enter comes before down, and click only after up.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:btnHold", "down:btnHold", "up:btnHold",
                                              "click:btnHold"}));
}

TEST_F(Framework, HoldButtonFiresAfterItsIntervalOnceOrEveryFrame) {
    // `presses` is the expected count. At 60 frames a second 0.11 s is 6.6 frames, so frames 7 to
    // 29 of a 30-frame hold fire, 23 in all. With invokeOnce only the first of them does, and a
    // 5-frame hold ends before the interval is over.
    struct Case {
        bool invokeOnce;
        int framesHeld;
        int presses;
    };
    // Held for 30 frames (0.5 s) with an interval of 0.11 s: frames 0 to 6 are within it.
    for (const Case c : {Case{false, 30, 23}, Case{true, 30, 1}, Case{false, 5, 0}}) {
        GameObject* canvas = MakeCanvas();
        engine::Button* button = MakeButton(canvas, "btnHold", {100, 100, 200, 100});
        auto* hold = button->gameObject()->AddComponent<EventButtonOnPress>();
        hold->invokeOnce = c.invokeOnce;
        hold->interval = 0.11f;
        int presses = 0;
        int releases = 0;
        hold->onPress.AddListener([&presses] { ++presses; });
        hold->onRelease.AddListener([&releases] { ++releases; });
        Frames(1);
        ASSERT_TRUE(Press("btnHold"));
        // Press already ran the first held frame, so one fewer is left: 1 + 29 = 30.
        Frames(c.framesHeld - 1);
        EXPECT_EQ(presses, c.presses) << c.invokeOnce << " " << c.framesHeld;
        Release();
        EXPECT_EQ(releases, 2) << "the lift, and the lifted finger leaving the control";
        // The flag is cleared on release, so the next hold can fire again.
        EXPECT_FALSE(hold->hadInvoke);
        Frames(10);
        EXPECT_EQ(presses, c.presses) << "nothing after the release";
        // Destroyed at once, so the next case finds only its own "btnHold" by name.
        engine::Object::DestroyImmediate(canvas);
    }
}

TEST_F(Framework, IconPulsesOnUnscaledTimeAndCoinBobsAlongItsCurve) {
    GameObject* canvas = MakeCanvas();
    GameObject* icon = MakeRect(canvas, "Icon");
    // A start scale other than 1 shows that the pulse multiplies the icon's own scale instead of
    // replacing it.
    icon->transform()->localScale({2, 2, 2});
    icon->AddComponent<IconAni>();
    GameObject* coin = GameObject::Create("Coins");
    coin->transform()->localPosition({200, 300, 0});
    auto* jump = coin->AddComponent<CoinsJump>();
    // Rises from 0 to 1 at 0.5 s and falls back by 1 s, then repeats.
    jump->ac = UiCurve::Through({{0, 0}, {0.5f, 1}, {1, 0}}, UiCurve::Wrap::Loop);
    // Freezes game time before the first frame, which separates the two clocks: the icon must
    // still move and the coin must not.
    engine::Time::timeScale(0.0f);
    Frames(1);
    float smallest = 2.0f;
    // 60 frames make one full pulse. The minimum is collected on the way because the scale is back
    // at its start by the end.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        smallest = std::min(smallest, icon->transform()->localScale().x);
    }
    EXPECT_NEAR(smallest, 2.0f * 0.92f, 1e-3f) << "down to 92 % half-way, time frozen or not";
    EXPECT_NEAR(icon->transform()->localScale().x, 2.0f, 2e-3f) << "back to full after 1 s";
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().y, 300.0f) << "the bob runs on game time";

    engine::Time::timeScale(1.0f);
    Frames(30);  // 0.5 s: the top of the curve
    // The curve is at 1 here, which lifts the coin 20 units above its start: 300 + 20 = 320. No
    // curve time passed while the clock was frozen, otherwise the peak would be missed.
    EXPECT_NEAR(coin->transform()->localPosition().y, 320.0f, 0.1f);
}

TEST(UiCurves, HermiteKeysAndWrapModes) {
    // Through gives the keys zero slopes, so the segment is 3t² - 2t³: 0.5 at t = 0.5, and 0.028
    // at t = 0.1, below the straight line.
    UiCurve flat = UiCurve::Through({{0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f) << "flat keys ease in and out symmetrically";
    EXPECT_LT(flat.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(flat.Evaluate(2.0f), 1.0f) << "clamped after the last key";
    // The slope leaving the first key and the one entering the second are both 1. The two zeros
    // face away from the segment and do not affect it.
    UiCurve slope{{{0, 0, 0, 1}, {1, 1, 1, 0}}};
    EXPECT_NEAR(slope.Evaluate(0.25f), 0.25f, 1e-6f) << "unit slopes give a straight line";
    UiCurve loop = UiCurve::Through({{0, 0}, {1, 1}}, UiCurve::Wrap::Loop);
    // Loop wraps 1.25 to 0.25, where the curve is 0.15625.
    EXPECT_NEAR(loop.Evaluate(1.25f), flat.Evaluate(0.25f), 1e-6f);
    UiCurve pingPong = UiCurve::Through({{0, 0}, {1, 1}}, UiCurve::Wrap::PingPong);
    // PingPong runs backwards in the second period, so 1.25 maps to 2 - 1.25 = 0.75, where the
    // curve is 0.84375.
    EXPECT_NEAR(pingPong.Evaluate(1.25f), flat.Evaluate(0.75f), 1e-6f);
    // A curve without keys evaluates to 0 instead of reading a missing key.
    EXPECT_FLOAT_EQ(UiCurve{}.Evaluate(3.0f), 0.0f);
}

}  // namespace
