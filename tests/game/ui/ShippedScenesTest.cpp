// The shipped scenes carry the screens: loading the driving scene and the garage from their files
// brings up each screen's presenter with every control its code names bound, and the driving
// screens in the state a run starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/driving/GamePlay.h"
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

// Nothing is built by hand here: no test calls CreateServices, MakeCanvas or Spawn, so the
// managers and views they read have to come up with the loaded scene.
class ShippedScenes : public screentest::ScreenFixture {
protected:
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world().scenes().LoadNow(scene, error)) << error;
        // The scene's objects get two frames to start and bind their controls before a test looks
        // at them.
        Frames(2);
    }
    /// Every listed control is bound on the view: buttons, images or texts by their prefix.
    static void ExpectBound(ViewMonoBase* view, const char* screen,
                            const std::vector<const char*>& names) {
        ASSERT_NE(view, nullptr) << screen;
        // The prefix picks the lookup: btnPause must be found as a button, imgFull as an image,
        // and a name with neither prefix, such as txtScore, as a text. A control bound under the
        // wrong kind therefore counts as missing.
        for (const std::string name : names) {
            const bool bound = name.starts_with("btn")   ? view->GetButton(name) != nullptr
                               : name.starts_with("img") ? view->GetImage(name) != nullptr
                                                         : view->GetText(name) != nullptr;
            // Does not stop the loop, so one run names each control the screen lacks.
            EXPECT_TRUE(bound) << screen << " lacks " << name;
        }
    }
};

TEST_F(ShippedScenes, TheDrivingSceneCarriesTheHudAndTheResultScreens) {
    Load("Highway");
    // The buttons of all three steering sets are required together, although a player sees one set
    // at a time; binding must not depend on which set is active.
    ExpectBound(GameViewPresenter::Instance->GetView(), "GameView",
                {"btnThrottleA",       "btnThrottleG",      "btnThrottleW",    "btnBarkeA",
                 "btnBrakeG",          "btnBrakeW",         "btnFull",         "btnSteerLeft",
                 "btnSteerRight",      "btnHorn",           "btnPause",        "btnRetry",
                 "btnToggleReversing", "btnNextCamLeft",    "btnNextCamRight", "btnNextCamCenter",
                 "btnNextCamBack",     "btnNextCamForward", "imgFull",         "imgNextCamLeft",
                 "imgNextCamRight",    "imgNextCamCenter",  "imgNextCamBack",  "imgNextCamForward",
                 "txtMisson"});
    ExpectBound(GameInfoViewPresenter::Instance->GetView(), "GameInfoView",
                {"txtScore", "txtPassScore", "txtCurrentSpeed", "txtCurrentGear"});
    ExpectBound(OverViewPresenter::Instance->GetView(), "OverView",
                {"btnRestart", "btnLevel", "btnMenu", "btnFree", "btnCancel", "btnRank",
                 "imgCrashed", "imgOver", "imgCar", "txtScore", "txtCoins", "txtHightScore"});
    ExpectBound(FailViewPresenter::Instance->GetView(), "FailView",
                {"btnRestart", "btnMenu", "txtUseTime", "txtBestTime"});
    ExpectBound(SuccessViewPresenter::Instance->GetView(), "SuccessView",
                {"btnRestart", "btnMenu", "btnNext", "txtUseTime", "txtBestTime"});
    ExpectBound(TipViewPresenter::Instance->GetView(), "TipView", {"txtMessage"});
    // The loading overlay has no presenter to ask for a view, so the instance and the object it
    // switches are checked directly.
    ASSERT_TRUE(LoadingView::Instance);
    EXPECT_TRUE(LoadingView::Instance->LoadingViewObj);

    GameView& hud = *GameViewPresenter::Instance->GetView();
    EXPECT_TRUE(hud.PanelShown()) << "the run starts with the driving screen up";
    // The overlay must be wired yet inactive: a run starts with it assigned and not showing. The
    // pointer is checked first because the next line goes through it.
    EXPECT_TRUE(hud.Broken) << "its overlay is wired";
    EXPECT_FALSE(hud.Broken->activeSelf());
    EXPECT_TRUE(GameInfoViewPresenter::Instance->GetView()->PanelShown());
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // These screens are present in the scene with their controls bound, as checked above, but must
    // not be up when a run starts.
    for (ViewMonoBase* hidden : std::vector<ViewMonoBase*>{
             OverViewPresenter::Instance->GetView(), FailViewPresenter::Instance->GetView(),
             SuccessViewPresenter::Instance->GetView(), TipViewPresenter::Instance->GetView()}) {
        EXPECT_FALSE(hidden->PanelShown()) << hidden->gameObject()->name();
    }
    EXPECT_FALSE(LoadingView::Instance->LoadingViewObj->activeSelf());
    // The log capture is a member of the fixture, so it exists before the scene loads and sees
    // what the views report while they bind.
    EXPECT_EQ(log_.Count("has key"), 0) << "no control name is taken twice";
    EXPECT_EQ(log_.Count("no ViewObject"), 0);
}

TEST_F(ShippedScenes, TheGarageCarriesTheQuitDialogTheTipAndTheLoadingOverlay) {
    Load("Garage");
    ExpectBound(ShareViewPresenter::Instance->GetView(), "ShareView",
                {"btnLeft", "btnRight", "btnClose", "btnYes", "btnNo", "txtTitle"});
    // The two package names are data of the view rather than controls, so ExpectBound does not
    // cover them; here they only have to be filled in.
    EXPECT_FALSE(ShareViewPresenter::Instance->GetView()->leftPackage.empty());
    EXPECT_FALSE(ShareViewPresenter::Instance->GetView()->rightPackage.empty());
    ExpectBound(TipViewPresenter::Instance->GetView(), "TipView", {"txtMessage"});
    ASSERT_TRUE(LoadingView::Instance);
    // The overlay object has to exist and stay inactive until something shows it.
    EXPECT_FALSE(LoadingView::Instance->LoadingViewObj->activeSelf());
    EXPECT_EQ(log_.Count("has key"), 0);
}

TEST_F(ShippedScenes, TheDrivingSceneHoldsACutOutPictureOfEachCarByItsId) {
    Load("Highway");
    // Both instances are dereferenced below, so the test stops here if the scene did not bring
    // them up.
    ASSERT_TRUE(CarManager::Instance && GamePlay::Instance);
    const auto& pictures = GamePlay::Instance->sprites;
    // With no cars the size comparison could hold at 0 and 0 and the loop would check nothing, so
    // an empty list must fail here.
    ASSERT_FALSE(CarManager::Instance->cars.empty());
    EXPECT_EQ(pictures.size(), CarManager::Instance->cars.size()) << "one picture per car";
    for (const auto& car : CarManager::Instance->cars) {
        // A car's id is the index of its picture, whatever the car's place in the list. The bound
        // is asserted before the lookup: with five pictures, ids 0 to 4 pass and 5 stops the test.
        ASSERT_LT(car->id, static_cast<int>(pictures.size())) << car->name;
        engine::Sprite* picture = pictures[static_cast<size_t>(car->id)].get();
        ASSERT_TRUE(picture && picture->texture()) << car->name;
        // Catches pictures in the wrong order, which the count alone would miss: a car named
        // CarOK0 needs the picture UI/Cars/CarOK0 at its id.
        EXPECT_EQ(picture->name(), "UI/Cars/" + car->name) << "car " << car->id;
        engine::Texture2D& image = *picture->texture();
        // A placeholder is still a texture, so the pointer check above would let it through.
        EXPECT_FALSE(image.isPlaceholder()) << car->name;
        // Wide like the over screen's frame, the car opaque in the middle of a clear background.
        EXPECT_GT(image.width(), image.height()) << car->name;
        // Samples one corner and the centre: for a picture of 200 x 100, the pixels (0, 99) and
        // (100, 50). Fully clear and fully opaque are exactly 0 and 1, so they are compared
        // without a tolerance.
        EXPECT_EQ(image.GetPixel(0, image.height() - 1).a, 0.0f) << car->name;
        EXPECT_EQ(image.GetPixel(image.width() / 2, image.height() / 2).a, 1.0f) << car->name;
    }
}

}  // namespace
