// The result screens as shipped (prefabs): the over screen freezing the game with the run's
// numbers, its banner swap and continue offer; the level result screens' times and scene
// changes; the tip replacing its message and fading itself out; the quit / more-games dialog;
// the loading overlay.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/OverViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"
#include "game/ui/TipViewPresenter.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::GameObject;

class ResultScreens : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        CreateServices();
    }
    /// A scene of `name` whose canvas holds the screen prefab `screen`, loaded now.
    void LoadSceneWith(const std::string& name, const std::string& screen) {
        world().scenes().SetBuildList({"Garage", "Highway"});
        // Both scenes are registered whichever is loaded, because the buttons under test may lead
        // to either. The screen is placed in `name` alone, so a change to the other scene arrives
        // without it.
        for (const char* scene : {"Garage", "Highway"}) {
            // The builder can run again after this method has returned, when a button reloads the
            // scene, so `name` and `screen` are captured by copy. `scene` points to a string
            // literal, which outlives them all.
            world().scenes().RegisterScene(scene, [this, scene, screen, name] {
                // Lets a test tell a reloaded scene from the old one, even though both have the
                // same name.
                GameObject::Create(std::string(scene) + "Marker");
                if (name == scene) {
                    Spawn("UI/Screens/" + screen, MakeCanvas());
                }
            });
        }
        std::string error;
        ASSERT_TRUE(world().scenes().LoadNow(name, error)) << error;
        Frames(1);  // presenters start
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }
    static std::string TextOf(ViewMonoBase& view, const char* name) {
        // A missing text gives a readable mismatch such as "<missing txtScore>" instead of a null
        // dereference.
        return view.GetText(name) ? view.GetText(name)->text()
                                  : "<missing " + std::string(name) + ">";
    }
    static bool Shown(ViewMonoBase& view, const char* image) {
        return view.GetImage(image)->gameObject()->activeSelf();
    }
};

TEST_F(ResultScreens, OverScreenFreezesTheGameShowsTheRunAndSwapsBannersOnCancel) {
    LoadSceneWith("Highway", "OverView");
    OverViewPresenter& over = *OverViewPresenter::Instance;
    OverView& view = *over.GetView();
    EXPECT_FALSE(view.PanelShown()) << "hidden until a crash";

    over.ShowPanel();
    // The three numbers differ, so one shown in the wrong field would be noticed.
    over.UpdateOverInfo(nullptr, 25, 70, 41);
    EXPECT_TRUE(view.PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(view, "imgCrashed"));
    EXPECT_FALSE(Shown(view, "imgOver"));
    EXPECT_EQ(TextOf(view, "txtScore"), "25");
    EXPECT_EQ(TextOf(view, "txtCoins"), "70");
    EXPECT_EQ(TextOf(view, "txtHightScore"), "41");
    EXPECT_NE(view.GetImage("imgCar")->sprite(), nullptr)
        << "no car picture: the frame keeps its own";

    Frames(30);  // frozen: the screen still answers touches
    ASSERT_TRUE(Tap("btnCancel"));
    EXPECT_FALSE(Shown(view, "imgCrashed"));
    EXPECT_TRUE(Shown(view, "imgOver"));
    // Cancel swaps the banners and leaves the buttons alone, btnCancel itself included.
    for (const char* button :
         {"btnFree", "btnCancel", "btnRestart", "btnMenu", "btnRank", "btnLevel"}) {
        EXPECT_TRUE(view.GetButton(button)->gameObject()->activeSelf()) << button << " stays";
    }
    EXPECT_TRUE(view.PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    ASSERT_TRUE(Tap("btnRank"));
    ASSERT_TRUE(Tap("btnLevel"));
    EXPECT_TRUE(view.PanelShown()) << "leaderboard and achievements keep the screen up";
    ASSERT_TRUE(Tap("btnRestart"));
    Frames(1);
    // Restart on this screen leads to the garage, not straight into another run as on the level
    // result screens.
    EXPECT_EQ(ActiveScene(), "Garage");
    EXPECT_EQ(log_.Count("Quor++ExitMenu"), 1);
}

TEST_F(ResultScreens, FreeAsksForTheVideoAndTheScreenGoesAtOnce) {
    LoadSceneWith("Highway", "OverView");
    OverViewPresenter& over = *OverViewPresenter::Instance;
    engine::Transform* panel = over.GetView()->ViewObject->transform();
    // Counted before the first showing, so the check below sees just what ShowPanel adds, even
    // when it is called twice.
    const int children = panel->childCount();
    over.ShowPanel();
    over.ShowPanel();
    EXPECT_TRUE(over.GetView()->bShowedSelfAdIcon);
    EXPECT_EQ(panel->childCount(), children + 1) << "one self-promotion icon, placed once";
    Frames(1);
    ASSERT_TRUE(Tap("btnFree"));
    EXPECT_EQ(log_.Count("Quor++GetFreeCoint"), 1);
    EXPECT_FALSE(over.GetView()->PanelShown());
    // Asking for the video closes the panel without leaving the driving scene.
    EXPECT_EQ(ActiveScene(), "Highway");
}

TEST_F(ResultScreens, SuccessShowsTheLevelTimesAndNextPlaysTheFollowingLevel) {
    LoadSceneWith("Highway", "SuccessView");
    Player& player = PlayerManager::Instance->player;
    player.curLevel = 10;
    // Times lose their fraction on screen: 42.7 reads "42" and 12.6 reads "12", where rounding
    // would give 43 and 13. The quicker 12.6 does not replace the best time shown.
    player.SetBestTime(42.7f, 10);
    // The start is set back from the present game time, and no frame runs before ShowPanel, so the
    // time used is 12.6 s.
    GameMgr::Instance->startPlayTime = engine::Time::time() - 12.6f;
    SuccessViewPresenter::Instance->ShowPanel();
    SuccessView& view = *SuccessViewPresenter::Instance->GetView();
    EXPECT_TRUE(view.PanelShown());
    EXPECT_EQ(TextOf(view, "txtUseTime"), "12");
    EXPECT_EQ(TextOf(view, "txtBestTime"), "42");
    EXPECT_EQ(log_.Count("Quor++GamePause"), 1);

    // Ref turns false once its object is destroyed. The active scene is Highway before and after,
    // so this is what proves the reload.
    engine::Ref<GameObject> marker = GameObject::Find("HighwayMarker");
    ASSERT_TRUE(Tap("btnNext"));
    Frames(1);
    EXPECT_EQ(player.curLevel, 11) << "no bound here";
    EXPECT_EQ(ActiveScene(), "Highway");
    EXPECT_FALSE(marker) << "the scene was loaded afresh";
}

TEST_F(ResultScreens, LevelResultButtonsRestartOrGoToTheGarage) {
    struct Case {
        const char* screen;
        const char* button;
        const char* scene;
    };
    // On both screens restart stays in Highway and menu goes to Garage.
    const Case cases[] = {
        {"FailView", "btnRestart", "Highway"},
        {"FailView", "btnMenu", "Garage"},
        {"SuccessView", "btnRestart", "Highway"},
        {"SuccessView", "btnMenu", "Garage"},
    };
    for (const Case& c : cases) {
        // Loaded again for each case, since the tap in the case before has already replaced the
        // scene.
        LoadSceneWith("Highway", c.screen);
        if (std::string(c.screen) == "FailView") {
            // 31.5 s since the start must read "31", cut and not rounded.
            GameMgr::Instance->startPlayTime = engine::Time::time() - 31.5f;
            FailViewPresenter::Instance->ShowPanel();
            EXPECT_EQ(TextOf(*FailViewPresenter::Instance->GetView(), "txtUseTime"), "31")
                << "the fail screen shows the times too";
        } else {
            SuccessViewPresenter::Instance->ShowPanel();
        }
        // Needed for the restart rows, where the scene's name alone would pass even if nothing had
        // been loaded.
        engine::Ref<GameObject> marker = GameObject::Find("HighwayMarker");
        ASSERT_TRUE(Tap(c.button)) << c.screen;
        Frames(1);
        EXPECT_EQ(ActiveScene(), c.scene) << c.screen << " " << c.button;
        EXPECT_FALSE(marker) << c.screen << " " << c.button;
    }
}

TEST_F(ResultScreens, ASecondTipReplacesTheFirstAndTheTipFadesItselfOut) {
    LoadSceneWith("Garage", "TipView");
    TipViewPresenter& tip = *TipViewPresenter::Instance;
    TipView& view = *tip.GetView();
    EXPECT_FALSE(view.PanelShown());
    tip.ShowTipMessage("Got 5000 Coins.");
    Frames(90);  // 1.5 s: fading has not begun
    auto* group = view.ViewObject->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // 110 frames in all, about 1.83 s: the fade has begun but not ended.
    Frames(20);  // into the fade
    EXPECT_LT(group->alpha(), 1.0f);

    // The new message arrives in mid-fade, so the panel must go back to full alpha and restart its
    // wait, or the text would vanish early.
    tip.UpdateTipMessage("Not enough coins.");
    Frames(1);
    EXPECT_EQ(TextOf(view, "txtMessage"), "Not enough coins.");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the panel starts over";
    EXPECT_TRUE(view.PanelShown());
    // 2.5 s covers the wait of at least 1.5 s and the fade after it.
    Frames(150);
    EXPECT_FALSE(view.PanelShown()) << "gone after its fade";
}

TEST_F(ResultScreens, ShareDialogOpensAsQuitOrAsMoreGames) {
    LoadSceneWith("Garage", "ShareView");
    ShareViewPresenter& share = *ShareViewPresenter::Instance;
    ShareView& view = *share.GetView();
    // Holds the view by reference and reads the flags on each call, so it can be used again after
    // the dialog changes form.
    auto yesNoShown = [&view] {
        return view.GetButton("btnYes")->gameObject()->activeSelf() &&
               view.GetButton("btnNo")->gameObject()->activeSelf();
    };
    share.ShowPanel();
    EXPECT_EQ(TextOf(view, "txtTitle"), "QUIT");
    EXPECT_TRUE(yesNoShown());
    ASSERT_TRUE(Tap("btnNo"));
    EXPECT_FALSE(view.PanelShown());

    // This form hides Yes and No on the same panel, so ShowPanel has to turn them on again when it
    // is next used.
    share.ShowPanelAndMore();
    EXPECT_EQ(TextOf(view, "txtTitle"), "MORE");
    EXPECT_FALSE(view.GetButton("btnYes")->gameObject()->activeSelf());
    EXPECT_FALSE(view.GetButton("btnNo")->gameObject()->activeSelf());
    ASSERT_TRUE(Tap("btnLeft"));
    ASSERT_TRUE(Tap("btnRight"));
    EXPECT_TRUE(view.PanelShown()) << "a store page leaves the dialog up";
    // The fixture's opener keeps a list of requested pages in the order of the taps, left before
    // right. Its size is asserted first because the lines below index it.
    const std::vector<engine::ViewIntent> pages = opener_->Opened();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].url.find(view.leftPackage), std::string::npos) << pages[0].url;
    EXPECT_NE(pages[1].url.find(view.rightPackage), std::string::npos) << pages[1].url;
    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(view.PanelShown());

    share.ShowPanel();
    EXPECT_TRUE(yesNoShown()) << "the quit form comes back whole";
    Frames(1);
    ASSERT_TRUE(Tap("btnYes"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request is static state, so it would still be set for later tests in this process.
    engine::Application::ResetQuit();
}

TEST_F(ResultScreens, LoadingOverlayShowsAndHides) {
    LoadSceneWith("Garage", "LoadingView");
    LoadingView& loading = *LoadingView::Instance;
    EXPECT_FALSE(loading.LoadingViewObj->activeSelf());
    // Show and Hide take effect within the call; no frame has to pass before the check.
    loading.Show();
    EXPECT_TRUE(loading.LoadingViewObj->activeSelf());
    loading.Hide();
    EXPECT_FALSE(loading.LoadingViewObj->activeSelf());
}

}  // namespace
