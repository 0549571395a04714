// Layout of the shipped screens at 16:9, a dense 16:9 phone, 4:3 and a tall 19.5:9 phone: in
// every state a player can meet, each control is on screen, uncovered where it is touched, and
// clear of the other controls of that state; each display label is on screen. With an OpenGL
// context the states are also drawn into build/test-shots/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/OverViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"
#include "game/ui/TipViewPresenter.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;

/// One offscreen GL window for the run (see the engine's overlay test), or null.
engine::Window* SharedWindow() {
    // Both variables are static, so creation is attempted once per process. If it fails, window
    // stays null and tried keeps later tests from attempting it again. The released pointer is
    // never deleted; the window lives until the process ends.
    static engine::Window* window = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        std::string error;
        window = engine::Window::Create(o, error).release();
    }
    return window;
}

// Screen size in pixels and the parameter of the suite: each value runs the whole test once.
struct Size {
    int w;
    int h;
};

/// A state of the screens: how to get there, the controls a player touches in it and the
/// labels that must be readable in it.
struct State {
    const char* name;
    // Runs in the world the previous state was shown in, so it must also put away whatever that
    // state left up.
    std::function<void()> show;
    // Exact object names as Find compares them, so spellings such as btnBarkeA must match the
    // prefabs. The controls of one state are tested against each other for overlap.
    std::vector<const char*> controls;
    // Labels are only tested for being present and on screen; they may touch or overlap other
    // things.
    std::vector<const char*> labels;
};

// The driving controls expected under each of the three steering sets; Hud adds these to the set's
// own.
const std::vector<const char*> kHudShared = {
    "btnPause",           "btnRetry",       "btnNextCamLeft",    "btnNextCamRight",
    "btnNextCamCenter",   "btnNextCamBack", "btnNextCamForward", "btnFull",
    "btnToggleReversing", "btnHorn"};

// Takes the list by value and appends to the copy, so the set's own names come first: two tilt
// pedals and the ten shared names give twelve.
std::vector<const char*> Hud(std::vector<const char*> set) {
    set.insert(set.end(), kHudShared.begin(), kHudShared.end());
    return set;
}

class ScreenLayout : public screentest::ScreenFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Window* window = SharedWindow();  // opening it sets the screen's size
        // The base SetUp has already chosen 1280 x 720, so the tested size must be applied after
        // it and after the window, yet before the screens are spawned.
        engine::Screen::SetSize(GetParam().w, GetParam().h);
        CreateServices();
        // Without a GL context renderer_ stays null: the layout is still checked and only the
        // pictures are left out.
        if (window) {
            renderer_ = engine::InstallRenderer(world(), {nullptr, GetParam().w, GetParam().h});
            GameObject* camera = GameObject::Create("Camera");
            auto* cam = camera->AddComponent<engine::Camera>();
            cam->clearFlags(engine::CameraClearFlags::SolidColor);
            cam->backgroundColor({0.36f, 0.52f, 0.70f, 1.0f});
        }
        // The driving scene's canvas, in its order.
        GameObject* canvas = MakeCanvas();
        for (const char* screen : {"GameInfoView", "GameView", "OverView", "FailView",
                                   "SuccessView", "ShareView", "TipView", "LoadingView"}) {
            Spawn(std::string("UI/Screens/") + screen, canvas);
        }
        Frames(1);
    }
    void TearDown() override {
        // The renderer was installed on the world, so it goes before the base class destroys that
        // world.
        renderer_.reset();
        ScreenFixture::TearDown();
    }

    // Returns the first match that is active and not an asset, or null. Names repeat between
    // screens (btnRestart is on the over, fail and success screens), so the active test is what
    // picks the one being shown. Assets are skipped because a loaded prefab carries the same names
    // as its copies.
    GameObject* Find(const std::string& name) {
        GameObject* found = nullptr;
        world().ForEachObject([&](GameObject& go) {
            if (!found && go.name() == name && go.activeInHierarchy() && !go.isAsset()) {
                found = &go;
            }
        });
        return found;
    }
    // Among the direct children of the view object whose names start with "Controls", leaves only
    // the named one active: "ControlsArrows" switches off the tilt and wheel sets. Other children
    // are untouched, and a name that matches none would hide every set.
    void ShowControls(const char* set) {
        GameView& view = *GameViewPresenter::Instance->GetView();
        for (engine::Transform* t : view.ViewObject->transform()->children()) {
            const std::string& n = t->gameObject()->name();
            if (n.starts_with("Controls")) {
                t->gameObject()->SetActive(n == set);
            }
        }
    }
    // Each state starts from here, directly or through Drive or Over. A screen left up could cover
    // the next state's controls or offer Find a second object of the same name. A screen newly
    // added to the canvas needs its own line here.
    void HideAll() {
        // The broken overlay has a switch of its own, which Over turns on, so it is turned off
        // separately from the panel.
        GameViewPresenter::Instance->ShowBroken(false);
        GameViewPresenter::Instance->HidePanel();
        GameInfoViewPresenter::Instance->HidePanel();
        OverViewPresenter::Instance->HidePanel();
        FailViewPresenter::Instance->HidePanel();
        SuccessViewPresenter::Instance->HidePanel();
        ShareViewPresenter::Instance->HidePanel();
        TipViewPresenter::Instance->HidePanel();
        LoadingView::Instance->Hide();
    }
    void Drive(const char* set) {
        HideAll();
        GameInfoViewPresenter::Instance->ShowPanel();
        GameViewPresenter::Instance->ShowPanel();
        // Comes after ShowPanel, so this choice of set stands whatever the panel switched on by
        // itself.
        ShowControls(set);
        GameInfoViewPresenter::Instance->UpdateScore(1285);
        GameInfoViewPresenter::Instance->UpdateCurrentSpeed(187.0f);
        GameInfoViewPresenter::Instance->UpdateGear(3);
        GameViewPresenter::Instance->UpdateFull(6.5f);
    }
    // One panel with two phases: without cancelling it is expected to offer btnFree and btnCancel,
    // and after the Cancel command btnRestart, btnMenu, btnRank and btnLevel.
    void Over(bool cancelled) {
        HideAll();
        GameViewPresenter::Instance->ShowBroken(true);
        OverViewPresenter::Instance->ShowPanel();
        OverViewPresenter::Instance->UpdateOverInfo(nullptr, 1285, 3598, 2040);
        if (cancelled) {
            OverViewPresenter::Instance->Execute("Cancel", {});
        }
    }
    // The functions capture this, so the list must not outlive the fixture. The states are shown
    // in this order, one after another in the same world.
    std::vector<State> States() {
        return {
            {"hud-tilt",
             [this] { Drive("ControlsTilt"); },
             Hud({"btnThrottleG", "btnBrakeG"}),
             {"txtMisson", "txtScore", "txtCurrentSpeed", "txtCurrentGear", "imgFull"}},
            {"hud-arrows",
             [this] { Drive("ControlsArrows"); },
             Hud({"btnThrottleA", "btnBarkeA", "btnSteerLeft", "btnSteerRight"}),
             {"txtCurrentSpeed", "txtCurrentGear"}},
            {"hud-wheel",
             [this] { Drive("ControlsWheel"); },
             Hud({"btnThrottleW", "btnBrakeW", "SteeringWheel"}),
             {"txtCurrentSpeed", "txtCurrentGear"}},
            {"over-crashed",
             [this] { Over(false); },
             {"btnFree", "btnCancel"},
             {"txtScore", "txtCoins", "txtHightScore", "imgCar"}},
            {"over-result",
             [this] { Over(true); },
             {"btnRestart", "btnMenu", "btnRank", "btnLevel"},
             {"txtScore", "txtCoins", "txtHightScore"}},
            {"fail",
             [this] {
                 HideAll();
                 FailViewPresenter::Instance->ShowPanel();
             },
             {"btnRestart", "btnMenu"},
             {"txtUseTime", "txtBestTime"}},
            {"success",
             [this] {
                 HideAll();
                 // Stored before the panel is shown, so that a best time is already there when the
                 // screen comes up.
                 PlayerManager::Instance->player.SetBestTime(48.0f, 1);
                 SuccessViewPresenter::Instance->ShowPanel();
             },
             {"btnRestart", "btnMenu", "btnNext"},
             {"txtUseTime", "txtBestTime"}},
            {"share-quit",
             [this] {
                 HideAll();
                 ShareViewPresenter::Instance->ShowPanel();
             },
             {"btnLeft", "btnRight", "btnClose", "btnYes", "btnNo"},
             {"txtTitle"}},
            {"share-more",
             [this] {
                 HideAll();
                 // Opens the same view through its other entry; btnYes and btnNo are not looked
                 // for in this state.
                 ShareViewPresenter::Instance->ShowPanelAndMore();
             },
             {"btnLeft", "btnRight", "btnClose"},
             {"txtTitle"}},
            {"tip",
             [this] {
                 // The tip appears over the driving screens, so the HUD is put up beneath it; only
                 // the message itself is checked.
                 Drive("ControlsTilt");
                 TipViewPresenter::Instance->UpdateTipMessage("Got 5000 Coins.");
             },
             {},
             {"txtMessage"}},
            {"loading",
             [this] {
                 // No names are listed, so this state only has to come up without trouble and,
                 // with a renderer, be drawn.
                 HideAll();
                 LoadingView::Instance->Show();
             },
             {},
             {}},
        };
    }

    std::unique_ptr<engine::Renderer> renderer_;
};

// Allows half a pixel on each side for rounding in the canvas scale: on a screen 1280 wide a right
// edge at 1280.4 passes and one at 1280.6 fails.
bool Inside(const engine::Rect& r, Size s) {
    constexpr float kSlack = 0.5f;
    return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= s.w + kSlack &&
           r.yMax() <= s.h + kSlack;
}

// The comparisons are strict, so controls that only share an edge are clear of each other: 0 to
// 100 beside 100 to 200 passes, beside 99 to 200 it does not.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(ScreenLayout, EveryControlIsOnScreenUncoveredAndClearOfTheOthers) {
    const Size size = GetParam();
    const std::filesystem::path shots =
        std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots" / "screens";
    if (renderer_) {
        std::filesystem::create_directories(shots);
    }
    for (const State& state : States()) {
        state.show();
        // The rectangles below are only meaningful once the newly shown objects have been through
        // a layout.
        Frames(2);
        std::vector<engine::Rect> rects;
        for (const char* name : state.controls) {
            GameObject* go = Find(name);
            // A missing control ends the test for this screen size, as there is no rectangle to go
            // on with. The other checks only record a failure, so one run can report several
            // misplaced controls.
            ASSERT_NE(go, nullptr) << state.name << ": " << name << " is not shown";
            const engine::Rect r = engine::RectTransform::Of(go)->WorldRect();
            EXPECT_TRUE(Inside(r, size)) << state.name << ": " << name << " leaves the screen";
            // Probes the centre of the control only. The topmost object there may be the control
            // or something inside it, such as a caption; anything else, or nothing, means a touch
            // would miss.
            GameObject* hit = ui().Raycast(r.center()).gameObject.get();
            EXPECT_TRUE(hit && (hit == go || hit->transform()->IsChildOf(*go->transform())))
                << state.name << ": " << name << " is covered by "
                << (hit ? hit->name() : std::string("nothing"));
            // Compares with the earlier controls only, which covers each pair once. One rectangle
            // is added per name, so rects[i] belongs to state.controls[i].
            for (size_t i = 0; i < rects.size(); ++i) {
                EXPECT_FALSE(Overlap(r, rects[i]))
                    << state.name << ": " << name << " overlaps " << state.controls[i];
            }
            rects.push_back(r);
        }
        for (const char* name : state.labels) {
            GameObject* go = Find(name);
            ASSERT_NE(go, nullptr) << state.name << ": " << name << " is not shown";
            EXPECT_TRUE(Inside(engine::RectTransform::Of(go)->WorldRect(), size))
                << state.name << ": " << name << " leaves the screen";
        }
        // Names combine state and size, as in hud-tilt-1280x720.png, so the four sizes do not
        // overwrite each other's pictures.
        if (renderer_) {
            const std::string file = std::string(state.name) + "-" + std::to_string(size.w) + "x" +
                                     std::to_string(size.h) + ".png";
            renderer_->Screenshot((shots / file).string());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{1024, 768},
                                           Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, which "1280x720" satisfies.
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
