// The panels: count-downs and rotations on real time while the game is paused (time scale 0),
// the rewarded panel's confirmation, taps that open the store page of the game shown and never
// reach the game's button beneath, and panels made once per orientation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SelfAdCountdown.h"
#include "tests/sdk/selfads/SelfAdsTestSupport.h"

namespace selfadstest {
namespace {

using BriskSDK::Ad::AdState;
using BriskSDK::SelfAds::FullCenterSelfAdsPanel;
using BriskSDK::SelfAds::FullSelfAdsPanel;
using BriskSDK::SelfAds::MoreSelfAdsPanel;
using BriskSDK::SelfAds::SdkSelfAds;
using BriskSDK::SelfAds::SelfAdCountdown;

// Drives the self-promotion panels, banners and icons as a player would: a test asks the manager
// to show one, lets frames pass, taps objects found by their path and then reads the traces left
// behind. Those traces are the states sent to the callback, the rewards, the analytics reports,
// the store addresses recorded by the opener and the clicks that got through to a full-screen game
// button. Time limits are checked by frame counts just short of a limit and just past it, at 60
// frames a second. The manager is reached through Mgr(), so panels are looked up by type after the
// call that shows them.
constexpr int kFramesPerSecond = 60;

class PanelTest : public SelfAdsFixture {
protected:
    void SetUp() override {
        // The base goes first: it sets the screen to 1280 x 720 and installs the input and UI that
        // the objects below rely on.
        SelfAdsFixture::SetUp();
        // The game's screen beneath: one button over the whole screen counts what reaches it.
        engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("btnUnder");
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners plus a zero size delta stretch the button over its whole
        // parent, so a tap anywhere that no ad takes raises the count.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->sizeDelta({0, 0});
        go->AddComponent<engine::Image>();
        // Capturing this is sound because TearDown destroys the world, and the button with it,
        // before the fixture's members go.
        go->AddComponent<engine::Button>()->onClick().AddListener([this] { ++clicksBeneath_; });
        gameCanvas_ = canvas;
        // A known starting scale lets a test tell a pause (0) and its undoing (back to 1) from a
        // panel that never touched it.
        engine::Time::timeScale(1.0f);
    }

    // Appends each state in order of arrival, so comparing heard_ with a full list also catches
    // duplicates, extra states and a wrong order.
    BriskSDK::SelfAds::ActionAdState Recorder() {
        return [this](AdState s) { heard_.push_back(s); };
    }
    /// Where a player touches the object at `path` below `root`.
    engine::Vector2 Centre(engine::Component* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void; a wrong path is reported here and the tap then goes to (0, 0).
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) {
            return {};
        }
        return engine::RectTransform::Of(t->gameObject())->WorldRect().center();
    }
    void TapAt(engine::Component* root, std::string_view path) { Tap(Centre(root, path)); }
    // A path that finds nothing reads as an empty text; an object that is found must carry a Text.
    static std::string TextOf(engine::Component* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "";
    }
    static bool Active(engine::Component* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        // False covers a hidden object, a hidden ancestor and a path that finds nothing.
        return t != nullptr && t->gameObject()->activeInHierarchy();
    }
    template <typename T>
    static T* Panel() {
        // Null when no such panel has been made, which the tests check where a crash would hide
        // the reason.
        return engine::FindObjectOfType<T>(true);
    }

    std::vector<AdState> heard_;
    int clicksBeneath_ = 0;
    engine::Ref<engine::GameObject> gameCanvas_;
};

TEST(SelfAdCountdownTest, TheRewardedCountDownIs15Or20Or30Seconds) {
    // The values sit on both sides of each step: 14 still gives 15 seconds while 15 gives 20, and
    // 29 still gives 20 while 30 gives 30.
    const std::pair<int, float> cases[] = {{0, 15},  {14, 15}, {15, 20},
                                           {29, 20}, {30, 30}, {99, 30}};
    for (auto [a, seconds] : cases) {
        EXPECT_EQ(SelfAdCountdown::RewardSeconds(a), seconds) << a;
    }
}

TEST_F(PanelTest, TheRewardedPanelCountsDownOnRealTimeWhileTheGameIsPaused) {
    int rewards = 0;
    Mgr().ShowRewardSelfAds(
        Recorder(), [&rewards] { ++rewards; }, 10.0f);
    FullSelfAdsPanel* panel = Panel<FullSelfAdsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The length is read from the panel instead of fixed, because any of the three is valid; the
    // later checks are relative to it.
    const int start = static_cast<int>(panel->countdown().maxCountDown());
    EXPECT_TRUE(start == 15 || start == 20 || start == 30) << start;
    EXPECT_EQ(TextOf(panel, FullSelfAdsPanel::TxtCountDownPath), std::to_string(start));
    EXPECT_TRUE(Active(panel, FullSelfAdsPanel::CloseDisablePath));
    // One frame more than a second: a start of 15 has about 13.98 left, and the label drops the
    // fraction to show 13, hence start - 2.
    Frames(kFramesPerSecond + 1);
    EXPECT_EQ(TextOf(panel, FullSelfAdsPanel::TxtCountDownPath), std::to_string(start - 2));
    EXPECT_FALSE(Active(panel, FullSelfAdsPanel::CloseDisablePath));

    // Closing early asks first; the count-down waits for the answer, then goes on.
    TapAt(panel, FullSelfAdsPanel::BtnClosePath);
    EXPECT_TRUE(panel->confirmShown());
    // Read after the tap, which itself runs two frames, so this is the value at which the
    // count-down was really held.
    const float paused = panel->countdown().countDown();
    // Three seconds would visibly lower a count-down that was still running behind the question.
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(panel->countdown().countDown(), paused);
    TapAt(panel, FullSelfAdsPanel::BtnResumePath);
    EXPECT_FALSE(panel->confirmShown());
    // The cast drops a part of a frame and the two extra frames make up for it: 13.95 seconds left
    // gives 837 + 2 = 839 frames.
    Frames(static_cast<int>(paused * kFramesPerSecond) + 2);
    EXPECT_TRUE(panel->countdown().ranOut());
    EXPECT_FALSE(Active(panel, FullSelfAdsPanel::ImgCountDownBgPath));
    // Running out only unlocks the reward; it is paid by the close tap that follows, this time
    // without a question.
    EXPECT_EQ(rewards, 0);

    TapAt(panel, FullSelfAdsPanel::BtnClosePath);
    EXPECT_EQ(rewards, 1);
    // The reward is reported before the closing, and the pause and resume in between leave no
    // state of their own.
    EXPECT_EQ(heard_, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdReward,
                                            AdState::OnAdClosed}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(panel->transform()->parent()->gameObject()->activeSelf()) << "canvas off too";
    EXPECT_EQ(clicksBeneath_, 0);
}

TEST_F(PanelTest, LeavingThroughTheConfirmationGivesNoReward) {
    int rewards = 0;
    Mgr().ShowRewardSelfAds(
        Recorder(), [&rewards] { ++rewards; }, 10.0f);
    FullSelfAdsPanel* panel = Panel<FullSelfAdsPanel>();
    // Two seconds are well short of even the shortest count-down of 15, so the close button asks
    // instead of closing.
    Frames(2 * kFramesPerSecond);
    TapAt(panel, FullSelfAdsPanel::BtnClosePath);
    TapAt(panel, FullSelfAdsPanel::BtnConfirmClosePath);
    EXPECT_EQ(rewards, 0);
    // Compared with a full watch, OnAdReward is missing and the closing is still reported, so a
    // caller waiting for the end of the ad is not left hanging.
    EXPECT_EQ(heard_,
              (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->shown());
}

TEST_F(PanelTest, ThePlainPanelCountsFiveSecondsAndLeavesTheTimeScaleAlone) {
    // Neither 0 nor 1, so both a pause and a reset to the normal scale would show up in the checks
    // below.
    engine::Time::timeScale(0.5f);
    Mgr().ShowFullSelfAds(Recorder(), 10.0f);
    FullSelfAdsPanel* panel = Panel<FullSelfAdsPanel>();
    EXPECT_EQ(TextOf(panel, FullSelfAdsPanel::TxtCountDownPath), "5");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // 302 frames are just over five seconds of real time; on scaled time at 0.5 only about 2.5
    // seconds would have passed and the tap would come too early.
    Frames(5 * kFramesPerSecond + 2);
    TapAt(panel, FullSelfAdsPanel::BtnClosePath);
    EXPECT_FALSE(panel->confirmShown());
    // OnAdReward is sent here as well once the count-down has run out, though this call takes no
    // reward callback.
    EXPECT_EQ(heard_, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdReward,
                                            AdState::OnAdClosed}));
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(PanelTest, TheCentredPanelDrawsAGameEveryTenSecondsOfRealTimeUntilClosed) {
    engine::Time::timeScale(0.0f);
    Mgr().ShowFullCenterSelfAds(Recorder(), 10.0f);
    FullCenterSelfAdsPanel* panel = Panel<FullCenterSelfAdsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->game(), nullptr);
    EXPECT_EQ(TextOf(panel, FullCenterSelfAdsPanel::BtnGameNamePath), panel->game()->Name);
    // Each draw logs its total weight, so the number of such lines counts the draws; the ones made
    // while showing are taken as the base.
    const int draws = log_.Count("SelfAds: TotalWeight:");
    // 598 frames stay just under ten seconds and the next 3 bring the total to 601, just past it,
    // so exactly one draw must fall between the two checks.
    Frames(10 * kFramesPerSecond - 2);
    EXPECT_EQ(log_.Count("SelfAds: TotalWeight:"), draws);
    Frames(3);
    EXPECT_EQ(log_.Count("SelfAds: TotalWeight:"), draws + 1);

    TapAt(panel, FullCenterSelfAdsPanel::BtnClosePath);
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(heard_,
              (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
    // Longer than one whole period, so a rotation still running on the hidden panel would have
    // drawn again.
    Frames(11 * kFramesPerSecond);
    EXPECT_EQ(log_.Count("SelfAds: TotalWeight:"), draws + 1) << "no drawing once closed";
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(clicksBeneath_, 0);
}

TEST_F(PanelTest, ATapOpensTheStorePageOfTheGameShownAndNeverReachesTheGameBeneath) {
    Mgr().ShowFullSelfAds(Recorder(), 10.0f);
    FullSelfAdsPanel* panel = Panel<FullSelfAdsPanel>();
    Frames(1);
    // The packages are read before the taps, so the expected addresses belong to the games on
    // screen when they are touched.
    const std::string game1 = panel->games().game1()->Pacakge;
    const std::string icon = panel->games().iconGame()->Pacakge;
    TapAt(panel, FullSelfAdsPanel::BtnGame1Path);
    TapAt(panel, FullSelfAdsPanel::BtnSelfAd);
    Tap({20.0f, 20.0f});  // beside the panel: on its backdrop
    // Three taps but two addresses: the one on the backdrop opens nothing, and it is not passed
    // down to the game either.
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + game1,
                                        "https://play.google.com/store/apps/details?id=" + icon}));
    EXPECT_EQ(ReportCount("SelfAds_ShowSelfFullAd_Click"), 2);
    EXPECT_EQ(clicksBeneath_, 0);
    // No OnAdClosed follows the clicks, so the panel stays up after a visit to the store and has
    // to be hidden below.
    EXPECT_EQ(heard_, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClick,
                                            AdState::OnAdClick}));

    // An icon on the game's own screen: its tap opens the store, the button beneath stays still.
    SdkSelfAds* iconAd =
        Mgr().ShowSelfAdIcon(BriskSDK::SelfAds::AnchorPresets::BottomLeft, {100.0f, 100.0f},
                             gameCanvas_->transform(), engine::Vector3::one(), 10.0f);
    ASSERT_NE(iconAd, nullptr);
    // The icon lies on the game's canvas, and the panel's backdrop would take the tap meant for
    // it.
    panel->Hide();
    Frames(2);
    ASSERT_NE(iconAd->shown(), nullptr);
    const std::string shown = iconAd->shown()->Pacakge;
    Tap(engine::RectTransform::Of(iconAd->gameObject())->WorldRect().center());
    EXPECT_EQ(Opened().back(), "https://play.google.com/store/apps/details?id=" + shown);
    EXPECT_TRUE(Reported("SelfAds_ShowSelfAdIcon_Click"));
    EXPECT_EQ(clicksBeneath_, 0);
    // This also gives the earlier zero counts their worth: the button beneath was live all along
    // and would have counted a tap that leaked through.
    Tap({1200.0f, 700.0f});
    EXPECT_EQ(clicksBeneath_, 1) << "away from the icon the game's button still works";
}

TEST_F(PanelTest, ABannerOnTheSdkCanvasReportsTapsBothWaysAndRemovedAdsShowNone) {
    SdkSelfAds* banner = Mgr().ShowBannerSelfAdCanvas(
        Recorder(), SdkSelfAds::BannerPosition::BOTTOM, SdkSelfAds::BannerSize::Banner, 10.0f);
    ASSERT_NE(banner, nullptr);
    Frames(2);
    const engine::Rect strip = engine::RectTransform::Of(banner->gameObject())->WorldRect();
    // Half of the 1280 pixel width.
    EXPECT_NEAR(strip.center().x, 640.0f, 1.0f);
    EXPECT_NEAR(strip.y, 0.0f, 1.0f) << "at the bottom of the screen";
    Tap(strip.center());
    // Showing reports the canvas call first and then the banner inside it; a tap is reported the
    // other way round, from the banner outwards.
    EXPECT_EQ(ReportsStartingWith("SelfAds_"),
              (std::vector<std::string>{
                  "SelfAds_ShowBannerSelfAdCanvas", "SelfAds_ShowSelfAdBanner",
                  "SelfAds_ShowSelfAdBanner_Click", "SelfAds_ShowBannerSelfAdCanvas_Click"}));
    // Two reports for each event, yet the caller hears each state once.
    EXPECT_EQ(heard_, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClick}));
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(clicksBeneath_, 0);

    // The source is shared by all managers; the fixture clears it again in SetUp and TearDown, so
    // it does not reach other tests.
    SelfAdsMgr::IsRemoveAdsSource([] { return true; });
    // Empties the list of the banner's reports, so the check below sees only what the refused icon
    // call adds.
    BriskSDK::Analytics::Analytics::Reset();
    EXPECT_EQ(Mgr().ShowSelfAdIcon(BriskSDK::SelfAds::AnchorPresets::TopLeft, {0, 0},
                                   gameCanvas_->transform(), engine::Vector3::one(), 10.0f),
              nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PanelTest, BannersAndTheIconDrawNoPictureUntilTheirGamesIsKnownThenItFromTheFirstFrame) {
    auto picture = [](SdkSelfAds* ad) {
        engine::Transform* t = ad->transform()->Find("ImgIcon");
        return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    // Made but not shown: no game yet, so no picture (no packaged default loaded to be replaced).
    SdkSelfAds* bare = SdkSelfAds::CreateSelfAdBanner(
        SdkSelfAds::BannerPosition::TOP, SdkSelfAds::BannerSize::Banner, gameCanvas_->transform(),
        engine::Vector3::one());
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(picture(bare), nullptr);
    EXPECT_EQ(picture(bare)->sprite(), nullptr);
    EXPECT_FALSE(picture(bare)->enabled());

    SdkSelfAds* rectangle = Mgr().ShowSelfAdBanner(
        nullptr, gameCanvas_->transform(), SdkSelfAds::BannerPosition::CENTER,
        SdkSelfAds::BannerSize::MediumRectangle, engine::Vector3::one(), 10.0f);
    SdkSelfAds* icon =
        Mgr().ShowSelfAdIcon(BriskSDK::SelfAds::AnchorPresets::TopLeft, {90, -90},
                             gameCanvas_->transform(), engine::Vector3::one(), 10.0f);
    // Fatal, because both pointers are followed when the cases are built.
    ASSERT_TRUE(rectangle && icon);
    // A single frame, so a picture that arrived later than the first one would fail.
    Frames(1);
    struct Case {
        const char* what;
        SdkSelfAds* ad;
        engine::Sprite* want;
    };
    const Case cases[] = {
        {"medium rectangle", rectangle,
         rectangle->shown()->GetSpriteImage(BriskSDK::SelfAds::SelfAd::DefaultImage1)},
        {"icon", icon, icon->shown()->GetSpriteIcon()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a sprite missing on both sides would compare equal and pass.
        ASSERT_NE(c.want, nullptr);
        EXPECT_EQ(picture(c.ad)->sprite(), c.want);
        EXPECT_TRUE(picture(c.ad)->enabled());
    }
}

TEST_F(PanelTest, EachOrientationGetsItsOwnPanelOnceAndTheExitButtonQuitsAfterTwoSeconds) {
    Mgr().ShowMoreSelfAd(false, 10.0f);
    Mgr().ShowMoreSelfAd(false, 10.0f);
    // Turning the screen to portrait is what makes the next call need a second panel; TearDown
    // restores the default size.
    engine::Screen::SetSize(720, 1280);
    Mgr().ShowMoreSelfAd(true, 10.0f);
    std::vector<MoreSelfAdsPanel*> panels = engine::FindObjectsOfType<MoreSelfAdsPanel>(true);
    // Three calls, two panels: the second landscape call reuses the first one's.
    ASSERT_EQ(panels.size(), 2u);
    MoreSelfAdsPanel* portrait = nullptr;
    for (MoreSelfAdsPanel* p : panels) {
        // The object's name is what tells the two orientations apart, as both panels have the same
        // type.
        if (p->gameObject()->name() == SelfAdsMgr::MoreSelfAdsPanelVertical) {
            portrait = p;
        }
    }
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->exitShown());
    Frames(1);

    // The request is global state, so it is cleared before the tap and again at the end, where a
    // leftover would mislead later tests.
    engine::Application::ResetQuit();
    TapAt(portrait, MoreSelfAdsPanel::BtnExitPath);
    // The tap has already run two frames, so 116 more stay short of the two seconds and the
    // following 4 complete them.
    Frames(2 * kFramesPerSecond - 4);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Frames(4);
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();
    // With its trailing underscore the prefix matches only reports that add something to the show
    // call's name; leaving through the exit button adds none.
    EXPECT_TRUE(ReportsStartingWith("SelfAds_ShowMoreSelfAd_").empty());
}

}  // namespace
}  // namespace selfadstest
