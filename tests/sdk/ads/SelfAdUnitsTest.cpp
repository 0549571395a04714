// The self-promotion ad units: they answer every request one frame later (the two-game
// interstitial fails and loads in turn), show the SDK's panels, and report their steps and
// states as the network units do; a tap on a panel is no unit state.
#include <gtest/gtest.h>

#include <memory>

#include "AdUnitTestSupport.h"
#include "engine/core/Objects.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Intents.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ads/SelfAds/Banner.h"
#include "sdk/ads/SelfAds/Interstitial.h"
#include "sdk/ads/SelfAds/InterstitialCenter.h"
#include "sdk/ads/SelfAds/Reward.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::Ad::SelfAds {
namespace {

using ::BriskSDK::SelfAds::FullSelfAdsPanel;
using ::BriskSDK::SelfAds::SdkSelfAds;
using ::BriskSDK::SelfAds::SelfAdsMgr;
using Strings = std::vector<std::string>;

class SelfAdUnitsTest : public adstest::AdUnitFixture {
protected:
    void SetUp() override {
        AdUnitFixture::SetUp();
        // The taps below are aimed at pixel positions, so the layout needs a known screen size.
        engine::Screen::SetSize(1280, 720);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::InputOptions io;
        io.keyBindings = false;
        input_ = engine::InstallInput(world(), io);
        ui_ = engine::InstallUi(world());
        engine::Intents::SetOpener(std::make_shared<engine::RecordingUrlOpener>());
        // Seeded before the manager is asked for, so that its draws are the same in each run.
        // TearDown() takes the fixed seed away again.
        SelfAdsMgr::SeedDraws(7u);
        SelfAdsMgr::Instance();
        // Last in the set-up, because the first test compares the reports from the very beginning
        // of the list.
        BriskSDK::Analytics::Analytics::Reset();
    }
    void TearDown() override {
        // The world ends while its UI and input still exist; those two then go in the reverse of
        // the order in which they were installed.
        AdUnitFixture::TearDown();
        ui_.reset();
        input_.reset();
        engine::Intents::SetOpener(nullptr);
        SelfAdsMgr::SeedDraws(std::nullopt);
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    void Tap(engine::Vector2 p) {
        // Press and release each get a frame of their own, so the UI sees the touch go down before
        // it sees it go up.
        input_->state().QueueTouchDown(0, p);
        Frames(1);
        input_->state().QueueTouchUp(0);
        Frames(1);
    }
    void TapAt(engine::Component* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        // A missing path fails the test but leaves only this helper; the calling test runs on
        // without the tap.
        ASSERT_NE(t, nullptr) << path;
        Tap(engine::RectTransform::Of(t->gameObject())->WorldRect().center());
    }

    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
};

TEST_F(SelfAdUnitsTest, UnitsLoadOneFrameAfterEveryRequestAndReportLikeNetworkUnits) {
    // The centre panel's unit stands for the interstitials here because it loads on each request,
    // while the two-game one fails every other time.
    InterstitialCenter center(0, "SelfAd_Inters", false);
    Reward reward(1, "SelfAd_Reward", false);
    Banner banner(2, "SelfAd_Banner", false, adnet::AdSize::Banner, adnet::AdPosition::Bottom);
    for (AdBase* unit : std::initializer_list<AdBase*>{&center, &reward, &banner}) {
        SCOPED_TRACE(unit->TypeText());
        // The second and third rounds ask a unit that is already loaded. It still goes through
        // OnAdLoading and a frame, where a loaded network unit answers at once.
        for (int round = 0; round < 3; ++round) {
            heard_.clear();
            unit->RequestAd(Recorder());
            EXPECT_EQ(States(), std::vector<AdState>{AdState::OnAdLoading});
            Frames(1);
            EXPECT_EQ(States(), (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded}));
            EXPECT_TRUE(heard_.back().onMainThread);
            EXPECT_EQ(unit->AdLoadState(), AdState::OnAdLoaded);
        }
    }
    EXPECT_TRUE(log_.Contains("AD: Interstitial AdLoaded, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Reward AdLoaded, Id:1"));
    // The first round of the first unit makes these nine: request, create and loaded, each under
    // three names. "None" fills the place that holds the position once a unit has been shown.
    const Strings first(Reports().begin(), Reports().begin() + 9);
    EXPECT_EQ(first, (Strings{"AD_Interstitial_RequestAd", "AD_Interstitial_RequestAd_Id_0",
                              "AD_Interstitial_RequestAd_Id_0_None", "AD_Interstitial_Create",
                              "AD_Interstitial_Create_Id_0", "AD_Interstitial_Create_Id_0_None",
                              "AD_Interstitial_OnAdLoaded", "AD_Interstitial_OnAdLoaded_Id_0",
                              "AD_Interstitial_OnAdLoaded_Id_0_None"}));
    // Answered before the 30-second time-out, so none fires.
    world().RunSeconds(31);
    // The 31 seconds run past the time-out of the last request too, so a timer left going after an
    // answer would be heard here.
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 0);
}

TEST_F(SelfAdUnitsTest, TheTwoGameInterstitialFailsAndLoadsInTurn) {
    // The same object serves all four requests, since the turn passes from one request to the
    // next.
    Interstitial unit(0, "SelfAd_Inters", false);
    std::vector<AdState> answers;
    for (int i = 0; i < 4; ++i) {
        unit.RequestAd(Recorder());
        Frames(1);
        answers.push_back(unit.AdLoadState());
    }
    EXPECT_EQ(answers, (std::vector<AdState>{AdState::OnAdFailedToLoad, AdState::OnAdLoaded,
                                             AdState::OnAdFailedToLoad, AdState::OnAdLoaded}));
    // Two of the four requests fail, and each failure is reported once under the bare name and
    // once with the unit's number.
    EXPECT_EQ(std::count(Reports().begin(), Reports().end(), "AD_I_FL_Id_0"), 2);
    EXPECT_EQ(std::count(Reports().begin(), Reports().end(), "AD_I_FL"), 2);
}

TEST_F(SelfAdUnitsTest, TheRewardedUnitHearsTheRewardBeforeTheCloseOnlyAfterTheCountDown) {
    for (bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "closed after the count-down" : "closed before it");
        Reward unit(0, "SelfAd_Reward", false);
        unit.RequestAd(Recorder());
        Frames(1);
        heard_.clear();
        unit.Show("over");
        EXPECT_EQ(unit.AdLoadState(), AdState::OnAdShow);
        FullSelfAdsPanel* panel = engine::FindObjectOfType<FullSelfAdsPanel>();
        ASSERT_NE(panel, nullptr);
        // At 60 frames a second, a count-down of 10 seconds would give 10 * 60 + 2 = 602 frames,
        // the last two being a margin. The other pass waits 60 frames, one second, and closes
        // early.
        Frames(waited ? static_cast<int>(panel->countdown().maxCountDown() * 60) + 2 : 60);
        TapAt(panel, FullSelfAdsPanel::BtnClosePath);
        // Closing before the count-down has run out takes a second tap to confirm; afterwards the
        // first tap is enough.
        if (!waited) {
            TapAt(panel, FullSelfAdsPanel::BtnConfirmClosePath);
        }
        Frames(1);
        const std::vector<AdState> expected =
            waited ? std::vector<AdState>{AdState::OnAdShow, AdState::OnAdDidRecordImpression,
                                          AdState::OnAdReward, AdState::OnAdClosed}
                   : std::vector<AdState>{AdState::OnAdShow, AdState::OnAdDidRecordImpression,
                                          AdState::OnAdClosed};
        EXPECT_EQ(States(), expected);
        // Checked in both directions: the report must be there after the full wait and must be
        // missing after an early close.
        EXPECT_EQ(Reported("AD_Reward_OnUserEarnedReward_Id_0_over"), waited);
        EXPECT_TRUE(Reported("AD_Reward_OnAdClosed_Id_0_over"));
        // Without this the second pass would still find the first pass's reward report and fail.
        BriskSDK::Analytics::Analytics::Reset();
    }
}

TEST_F(SelfAdUnitsTest, TheBannerMakesOneStripShowsAndHidesItAndTapsAreNoUnitState) {
    // The panels know fewer sizes and places than the network: a leaderboard becomes the plain
    // banner, and a top corner becomes the top edge.
    EXPECT_EQ(Banner::PanelSize(adnet::AdSize::Leaderboard), SdkSelfAds::BannerSize::Banner);
    EXPECT_EQ(Banner::PanelSize(adnet::AdSize::MediumRectangle),
              SdkSelfAds::BannerSize::MediumRectangle);
    EXPECT_EQ(Banner::PanelPosition(adnet::AdPosition::TopLeft), SdkSelfAds::BannerPosition::TOP);
    EXPECT_EQ(Banner::PanelPosition(adnet::AdPosition::Bottom), SdkSelfAds::BannerPosition::BOTTOM);
    EXPECT_EQ(Banner::PanelPosition(adnet::AdPosition::Center), SdkSelfAds::BannerPosition::CENTER);

    Banner unit(0, "SelfAd_Banner", false, adnet::AdSize::Banner, adnet::AdPosition::Bottom);
    unit.RequestAd(Recorder());
    Frames(1);
    unit.Show("menu");
    SdkSelfAds* strip = unit.panel();
    ASSERT_NE(strip, nullptr);
    Frames(2);
    EXPECT_EQ(HeardCount(AdState::OnAdOpening), 1);
    EXPECT_TRUE(log_.Contains("AD: Banner AdOpened, Id:0"));
    unit.Hide();
    // Hiding switches the strip off but does not destroy it, so the pointer stays good and the
    // next Show() can use the same object again.
    EXPECT_FALSE(strip->gameObject()->activeSelf());
    unit.Show("menu");
    EXPECT_EQ(unit.panel(), strip);
    EXPECT_TRUE(strip->gameObject()->activeSelf());
    // Two calls of Show() must not leave two strips in the world.
    EXPECT_EQ(engine::FindObjectsOfType<SdkSelfAds>(true).size(), 1u);
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdLoaded) << "a shown banner stays loaded";

    // From here on only the tap can add to the list, so an empty list means that it reached no
    // handler.
    heard_.clear();
    Tap(engine::RectTransform::Of(strip->gameObject())->WorldRect().center());
    Frames(1);
    EXPECT_TRUE(heard_.empty());
    // The tap did land: the panel reports the click under its own name. A tapped network banner,
    // by contrast, passes OnAdOpening to its handler.
    EXPECT_TRUE(Reported("SelfAds_ShowBannerSelfAdCanvas_Click"));
}

}  // namespace
}  // namespace BriskSDK::Ad::SelfAds
