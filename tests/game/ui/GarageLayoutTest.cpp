// Layout of the garage scene's screens and the pause screen at 16:9, a dense 16:9 phone, 4:3 and
// a tall 19.5:9 phone: in every state a player can meet, each control is on screen, uncovered
// where it is touched (the self-promotion icon and banner included) and clear of the other
// controls of that state; each display label is on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/PauseViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::GameObject;

struct Size {
    int w;
    int h;
};

// One step of a walk through the screens: `show` leads here from the state before, then `controls`
// get all the checks and `labels` only the on-screen one.
struct State {
    const char* name;
    std::function<void()> show;
    std::vector<const char*> controls;
    std::vector<const char*> labels;
    /// Where to look when a name is also used below (the menu's "btnLeft" under the dialog).
    const char* screen = nullptr;
};

// The parameter comes in through WithParamInterface because the fixture already has a gtest Test
// base, and TestWithParam would add a second one.
class GarageLayout : public garagetest::GarageFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        // Set before a test loads or spawns a screen, so the layout starts out at the tested size.
        engine::Screen::SetSize(GetParam().w, GetParam().h);
    }
    GameObject* Find(const std::string& name, const char* screen) {
        GameObject* found = nullptr;
        world().ForEachObject([&](GameObject& go) {
            // Takes the first active match. Assets are skipped because a loaded prefab can carry
            // the same names as the instance on screen.
            if (!found && go.name() == name && go.activeInHierarchy() && !go.isAsset() &&
                (!screen || Below(go, screen))) {
                found = &go;
            }
        });
        return found;
    }
    static bool Below(const GameObject& go, const char* screen) {
        // The walk starts at the object itself, so a screen's root counts as below its own name.
        for (const engine::Transform* t = go.transform(); t; t = t->parent()) {
            if (t->gameObject()->name() == screen) {
                return true;
            }
        }
        return false;
    }
    /// Checks every state in turn, each reached from the one before.
    void Check(const std::vector<State>& states) {
        const Size size = GetParam();
        for (const State& state : states) {
            state.show();
            // Gives the new state time to lay out before its rectangles are read.
            Frames(2);
            std::vector<engine::Rect> rects;
            for (const char* name : state.controls) {
                GameObject* go = Find(name, state.screen);
                // A missing control ends the whole check, since later states build on this one.
                // The EXPECTs below let the walk go on and report further faults.
                ASSERT_NE(go, nullptr) << state.name << ": " << name << " is not shown";
                const engine::Rect r = engine::RectTransform::Of(go)->WorldRect();
                EXPECT_TRUE(Inside(r, size)) << state.name << ": " << name << " leaves the screen";
                GameObject* hit = ui().Raycast(r.center()).gameObject.get();
                // The ray may meet a child such as the button's own label, so a descendant of the
                // control is accepted as well. Anything else on top counts as a cover.
                EXPECT_TRUE(hit && (hit == go || hit->transform()->IsChildOf(*go->transform())))
                    << state.name << ": " << name << " is covered by "
                    << (hit ? hit->name() : std::string("nothing"));
                // Compares with the controls before it, so each pair is tested once. One rectangle
                // is stored per name, which keeps rects[i] in step with controls[i] for the
                // message.
                for (size_t i = 0; i < rects.size(); ++i) {
                    EXPECT_FALSE(Overlap(r, rects[i]))
                        << state.name << ": " << name << " overlaps " << state.controls[i];
                }
                rects.push_back(r);
            }
            for (const char* name : state.labels) {
                GameObject* go = Find(name, state.screen);
                ASSERT_NE(go, nullptr) << state.name << ": " << name << " is not shown";
                EXPECT_TRUE(Inside(engine::RectTransform::Of(go)->WorldRect(), size))
                    << state.name << ": " << name << " leaves the screen";
            }
        }
    }
    static bool Inside(const engine::Rect& r, Size s) {
        // Tolerates rounding at the edges: at a width of 1280 a right edge of 1280.5 still passes.
        constexpr float kSlack = 0.5f;
        return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= s.w + kSlack &&
               r.yMax() <= s.h + kSlack;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons, so controls that only share an edge do not overlap: spans 100 to 200
        // and 200 to 300 pass.
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
};

// The buttons present for every car. btnBuyCar is added only in the locked state.
const std::vector<const char*> kGarage = {"btnBack",    "btnGetFree",  "btnSet",    "btnPreCar",
                                          "btnNextCar", "btnUpSpeed",  "btnUpFuel", "btnUpBrake",
                                          "btnUpAcc",   "btnRate",     "btnShare",  "btnRank",
                                          "btnLevel",   "btnMissions", "btnColor",  "btnPlay"};
// Treated as labels although some are images: they have to be on screen but may lie under or next
// to anything.
const std::vector<const char*> kStats = {"txtPlayerCoin", "txtCarName", "txtMaxSpeed", "txtMaxFuel",
                                         "txtBrake",      "txtAcc",     "imgSpeed",    "imgFuel",
                                         "imgBrake",      "imgAcc"};

// Takes the first list by value and extends the copy, so the shared constants stay unchanged.
std::vector<const char*> With(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Walks one session from menu to level list. The states depend on their order, since each `show`
// starts by closing what the one before it opened.
TEST_P(GarageLayout, GarageSceneScreens) {
    OpenGarage();
    // Returns an action that Check runs later. ASSERT_TRUE needs a function returning void and
    // leaves only this lambda, so a failed tap shows up again in the checks that follow.
    auto tap = [this](const char* name) { return [this, name] { ASSERT_TRUE(Tap(name)); }; };
    Check({
        {"menu", [] {}, {"btnPlay", "btnLeft", "btnMore", "btnExit"}, {}},
        {"quit",
         [] { ShareViewPresenter::Instance->ShowPanel(); },
         {"btnLeft", "btnRight", "btnClose", "btnYes", "btnNo"},
         {"txtTitle"},
         "ShareView"},
        {"garage",
         [this] {
             // The dialog is closed first, so that the tap on btnPlay in ToGarage meets the menu.
             ShareViewPresenter::Instance->HidePanel();
             ToGarage();
         },
         kGarage, kStats},
        {"garage-locked", tap("btnNextCar"), With(kGarage, {"btnBuyCar"}),
         With(kStats, {"txtCarCoin"})},
        {"settings",
         tap("btnSet"),
         {"btnClose", "btnSound", "btnMirrors", "btnPrivate"},
         {"txtSound", "txtMirrors"}},
        {"colour",
         [this] {
             // Leaves the settings, then steps back from the locked car reached with btnNextCar
             // before opening the colours.
             ASSERT_TRUE(Tap("btnClose"));
             ASSERT_TRUE(Tap("btnPreCar"));
             ASSERT_TRUE(Tap("btnColor"));
         },
         {"btnClose2", "btnColor1", "btnColor2", "btnColor3", "btnColor4", "btnColor5", "btnColor6",
          "btnColor7", "btnColor8", "btnColor9", "btnColor10", "btnApplyColor"},
         {}},
        {"levels",
         [this] {
             ASSERT_TRUE(Tap("btnClose2"));
             ASSERT_TRUE(Tap("btnMissions"));
         },
         {"btnBack", "btnPre", "btnNext", "btnRate", "btnShare", "btnPlay"},
         {"txtPlayerCoin"}},
    });
    ASSERT_EQ(LevelViewPresenter::Instance->GetView()->AllUILevel.size(), 10u);
    // The tiles have no names for Find to look up, so they are taken from the view's own map and
    // checked only for being on screen.
    for (auto& [position, tile] : LevelViewPresenter::Instance->GetView()->AllUILevel) {
        EXPECT_TRUE(Inside(engine::RectTransform::Of(tile->gameObject())->WorldRect(), GetParam()))
            << "tile " << position;
    }
}

TEST_P(GarageLayout, PauseScreen) {
    GameObject* canvas = MakeCanvas();
    // The pause screen is spawned together with the game screen it appears over, without loading a
    // scene.
    for (const char* screen : {"GameView", "PauseView"}) {
        Spawn(std::string("UI/Screens/") + screen, canvas);
    }
    Frames(1);
    auto tap = [this](const char* name) { return [this, name] { ASSERT_TRUE(Tap(name)); }; };
    Check({
        {"pause",
         [] { PauseViewPresenter::Instance->ShowPanel(); },
         {"btnResume", "btnShowRestart", "btnShowSet", "btnShowQuit"},
         {}},
        {"pause-restart", tap("btnShowRestart"), {"btnYesRestart", "btnNoRestart"}, {}},
        {"pause-quit",
         [this] {
             ASSERT_TRUE(Tap("btnNoRestart"));
             // Opened through the view instead of a tap on btnShowQuit, so this state checks the
             // dialog's layout and not that button's wiring.
             PauseViewPresenter::Instance->GetView()->ShowQuit();
         },
         {"btnYesQuit", "btnNoQuit"},
         {}},
        {"pause-settings",
         [this] {
             ASSERT_TRUE(Tap("btnNoQuit"));
             ASSERT_TRUE(Tap("btnShowSet"));
         },
         {"btnCloseSet", "btnButton", "btnTilt", "btnWheel", "btnSound", "btnMirrors"},
         {"txtSound", "txtMirrors"}},
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageLayout,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{1024, 768},
                                           Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             // Gives names such as 1024x768. gtest wants them unique and made of
                             // letters, digits and underscores, which rules out a colon or a space
                             // between the numbers.
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
