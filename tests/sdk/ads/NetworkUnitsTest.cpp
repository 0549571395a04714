// The network units over the client: callbacks reach handlers on the main thread a frame
// later, banners hide when they load, the banner's close stays local, rewards in either order,
// the failure reports, and the full interstitial round with its log lines.
#include <gtest/gtest.h>

#include <atomic>

#include "AdUnitTestSupport.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/Reward.h"
#include "services/adnet/AdOverlay.h"

namespace BriskSDK::Ad {
namespace {

using adnet::AdEventKind;
using adnet::UnitScript;
using StateList = std::vector<AdState>;

class NetworkUnitsTest : public adstest::AdUnitFixture {
protected:
    std::size_t VisibleBanners() { return client_->Overlay().VisibleBanners(1280, 720).size(); }
};

TEST_F(NetworkUnitsTest, ClientThreadCallbacksReachTheHandlerOnlyOnTheMainThreadAFrameLater) {
    // A probe object of the same client shows where the client fires its events.
    auto probe = client_->CreateInterstitialAd("unit");
    // Atomic because the handler below runs on the client's thread while the test reads the
    // counters.
    std::atomic<int> probeOnMain{0};
    std::atomic<int> probeFired{0};
    probe->OnAdLoaded.Subscribe([&] {
        ++probeFired;
        // The comparison adds 1 for a call on the main thread and 0 for any other, so a total of 0
        // beside one fired event proves that it came from elsewhere.
        probeOnMain += std::this_thread::get_id() == mainThread_;
    });
    probe->LoadAd({});
    // Scripted only after the probe was asked: the probe answers in the first frame, the unit in
    // the second. That lets the test look at the client's thread before the unit has heard
    // anything.
    client_->Script("unit", UnitScript::FillAfter(2));
    Interstitial unit(0, "unit", false);
    unit.RequestAd(Recorder());
    Frames(1);
    EXPECT_EQ(probeFired, 1);
    EXPECT_EQ(probeOnMain, 0);
    Frames(1);  // answered in this frame's tick, handled in this frame's update
    EXPECT_EQ(States(), (StateList{AdState::OnAdLoading, AdState::OnAdLoaded}));

    unit.Show("Pos");
    // This state is reported inside Show() itself, with no frame in between. The opening, the
    // impression and the paid event need the next frame.
    EXPECT_EQ(States().back(), AdState::OnAdShow);
    Frames(1);
    EXPECT_EQ(States(), (StateList{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdShow,
                                   AdState::OnAdOpening, AdState::OnAdDidRecordImpression,
                                   AdState::OnPaidEvent}));
    client_->Overlay().PressClose();
    Frames(1);
    EXPECT_EQ(States().back(), AdState::OnAdClosed);
    // The handler is told which unit changed, so one recorder can serve several units.
    for (const auto& h : heard_) {
        EXPECT_TRUE(h.onMainThread);
        EXPECT_EQ(h.unit, &unit);
    }
    EXPECT_TRUE(log_.Contains("AD: Interstitial AdLoaded, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Interstitial AdOpening, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Interstitial AdDidRecordImpression, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Interstitial PaidEvent, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Interstitial AdClosed, Id:0"));
    EXPECT_TRUE(Reported("AD_Interstitial_OnAdOpening_Id_0_Pos"));
}

TEST_F(NetworkUnitsTest, BannerLoadHidesTheViewUntilShown) {
    Banner unit(0, "b", false, adnet::AdSize::Banner, adnet::AdPosition::Bottom);
    // Before the first request there is no view to ask, and the answer is simply false.
    EXPECT_FALSE(unit.IsLoaded());
    unit.RequestAd(Recorder());
    Frames(1);  // the client puts the fresh banner on screen; the unit's work is queued
    EXPECT_EQ(States().back(), AdState::OnAdLoaded);
    EXPECT_EQ(VisibleBanners(), 0u);
    EXPECT_TRUE(log_.Contains("AD: Banner AdLoaded, Id:0"));
    unit.Show("Home");
    EXPECT_EQ(VisibleBanners(), 1u);
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdLoaded);  // a shown banner stays loaded
    Frames(2);
    EXPECT_EQ(States().back(), AdState::OnPaidEvent);
    // Hiding keeps the loaded view, so the Show() that follows brings it back without another
    // request or frame.
    unit.Hide();
    EXPECT_EQ(VisibleBanners(), 0u);
    unit.Show("Home");
    EXPECT_EQ(VisibleBanners(), 1u);
    unit.RequestAd(Recorder());  // a new request replaces (destroys) the old view
    EXPECT_EQ(VisibleBanners(), 0u);
}

TEST_F(NetworkUnitsTest, BannerClosedIsReportedButNotPassedOn) {
    Banner unit(0, "b", false, adnet::AdSize::Banner, adnet::AdPosition::Top);
    unit.RequestAd(Recorder());
    Frames(1);
    unit.Show("Home");
    Frames(2);
    // Cleared so that the list checked below holds only what the tap brings about.
    heard_.clear();
    // The rectangle is worked out for the given screen size, so the tap has to pass the same 1280
    // x 720 to land on the strip. With no banner visible, at(0) throws and the test fails here.
    auto strip = client_->Overlay().VisibleBanners(1280, 720).at(0);
    ASSERT_TRUE(
        client_->Overlay().Tap(strip.pixels.center().x, strip.pixels.center().y, 1280, 720));
    // Two seconds leave room for both the opening and the close that follow the tap; the log lines
    // below show that both came.
    world().RunSeconds(2);
    EXPECT_EQ(States(), StateList{AdState::OnAdOpening});  // the close reached nobody
    EXPECT_EQ(unit.AdState(), AdState::OnAdOpening);
    EXPECT_TRUE(log_.Contains("AD: Banner AdOpened, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Banner AdClosed, Id:0"));
    EXPECT_TRUE(Reported("AD_Banner_OnAdClosed_Id_0_Home"));
}

TEST_F(NetworkUnitsTest, RewardBeforeTheCloseAfterTheCountDown) {
    Reward unit(0, "r", false);
    unit.RequestAd(Recorder());
    Frames(1);
    heard_.clear();
    unit.Show("Free");
    // This outlasts the count-down, so the reward is already earned when the close button is
    // pressed. The next test closes after 2 seconds and gets none.
    world().RunSeconds(5.1);
    client_->Overlay().PressClose();
    Frames(1);
    StateList s = States();
    auto reward = std::find(s.begin(), s.end(), AdState::OnAdReward);
    auto closed = std::find(s.begin(), s.end(), AdState::OnAdClosed);
    // Both must be found before they are compared: a missing close would leave its iterator at the
    // end, and the order check would pass for any reward.
    ASSERT_NE(reward, s.end());
    ASSERT_NE(closed, s.end());
    EXPECT_LT(reward, closed);
    EXPECT_TRUE(Reported("AD_Reward_OnUserEarnedReward_Id_0_Free"));
    EXPECT_TRUE(log_.Contains("AD: Reward UserEarnedReward, Id:0"));
    EXPECT_TRUE(log_.Contains("AD: Reward AdOpening with message: Id:0"));
}

TEST_F(NetworkUnitsTest, RewardAfterTheCloseIsStillReported) {
    Reward unit(0, "r", false);
    unit.RequestAd(Recorder());
    Frames(1);
    unit.Show("Free");
    Frames(1);
    heard_.clear();
    // Emit() sends the events by hand, which gives an order the overlay's count-down would not.
    // Both are handled in the one frame that follows, in the order they were sent.
    client_->Emit("r", AdEventKind::Closed);
    client_->Emit("r", AdEventKind::Reward);
    Frames(1);
    EXPECT_EQ(States(), (StateList{AdState::OnAdClosed, AdState::OnAdReward}));

    heard_.clear();
    unit.RequestAd(Recorder());
    Frames(1);
    unit.Show("Free");
    world().RunSeconds(2);
    client_->Overlay().PressClose();  // closed before the count-down ran out
    // Together with the 2 seconds before the close this makes 7, past the point where the
    // count-down would have paid out. It shows that closing stops the reward rather than delaying
    // it.
    world().RunSeconds(5);
    EXPECT_EQ(HeardCount(AdState::OnAdReward), 0);
    EXPECT_EQ(States().back(), AdState::OnAdClosed);
}

TEST_F(NetworkUnitsTest, LoadFailureReportNamesForALongMessage) {
    client_->Script("b", UnitScript::FailAfter(1, 3, "Failed to load: [reason]."));
    Banner unit(1, "b", false, adnet::AdSize::Banner, adnet::AdPosition::Bottom);
    unit.RequestAd(Recorder());
    // Drops the reports of the request itself, so the exact list below covers the failure alone.
    BriskSDK::Analytics::Analytics::Reset();
    Frames(1);
    // Each name extends the one before it: the unit's number, then the error code, then the
    // message. Spaces and the colon turn into underscores, and the last name stops at 34
    // characters: 15 for the part up to the code and 19 of the message, "Failed to load: [re".
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AD_B_FL", "AD_B_FL_Id_1", "AD_B_FL_Id_1_3",
                                                   "AD_B_FL_Id_1_3_Failed_to_load__[re"}));
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdFailedToLoad);
    // The log line, unlike the report name, carries the message whole and unaltered.
    EXPECT_TRUE(
        log_.Contains("AD: Banner AdFailedToLoad with message: Code: 3, Message: Failed "
                      "to load: [reason]., Domain: lrnet.adsId:1"));
}

TEST_F(NetworkUnitsTest, ShowFailureReportsTheCodeAndMarksTheLoadFailed) {
    // Both units load normally after one frame and fail only when shown, with code 7.
    client_->Script("i", UnitScript::FillAfter(1).FailToShow(7, "Presentation failed"));
    client_->Script("r", UnitScript::FillAfter(1).FailToShow(7, "Presentation failed"));
    Interstitial inter(0, "i", false);
    Reward reward(1, "r", false);
    inter.RequestAd(Recorder());
    reward.RequestAd(Recorder());
    Frames(1);
    inter.Show("A");
    reward.Show("B");
    // Reset between the two Show() calls and the frame that delivers the failures, so the list
    // holds three reports for each unit and nothing from loading or showing.
    BriskSDK::Analytics::Analytics::Reset();
    Frames(1);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{
                  "AD_Interstitial_OnAdFailedToShow", "AD_Interstitial_OnAdFailedToShow_Id_0",
                  "AD_Interstitial_OnAdFailedToShow_Id_0_7", "AD_Reward_OnAdFailedToShow",
                  "AD_Reward_OnAdFailedToShow_Id_1", "AD_Reward_OnAdFailedToShow_Id_1_7"}));
    // A failed show also overwrites the load state, so the unit no longer counts as loaded.
    EXPECT_EQ(inter.AdLoadState(), AdState::OnAdFailedToLoad);
    EXPECT_EQ(reward.AdState(), AdState::OnAdFailedShow);
    EXPECT_TRUE(log_.Contains("AD: Interstitial FailedToShow, Id:0, Error: Code: 7"));
    EXPECT_TRUE(
        log_.Contains("AD: Reward AdFailedToShow with message: Code: 7, Message: "
                      "Presentation failed, Domain: lrnet.adsId:1"));
}

TEST_F(NetworkUnitsTest, LoadedSourceIsCheckedAndLoggedAndNotRequestedAgain) {
    Reward unit(3, "r", false);
    EXPECT_FALSE(unit.IsLoaded());  // no source object yet: no log line
    EXPECT_FALSE(log_.Contains("Check IsLoaded"));
    unit.RequestAd(Recorder());
    // Now there is a source to ask, though it has not answered yet, so the check is logged with
    // False.
    EXPECT_FALSE(unit.IsLoaded());
    EXPECT_TRUE(log_.Contains("AD: Reward Check IsLoaded : False , Id:3"));
    Frames(1);
    heard_.clear();
    // A request to a unit that is already loaded is answered inside the call: the handler hears
    // OnAdLoaded with no OnAdLoading before it and no frame in between. The counts below confirm
    // that the client made and loaded just one ad.
    unit.RequestAd(Recorder());
    EXPECT_EQ(States(), StateList{AdState::OnAdLoaded});
    EXPECT_TRUE(log_.Contains("AD: Reward Check IsLoaded : True , Id:3"));
    EXPECT_EQ(client_->LoadCount("r"), 1);
    EXPECT_EQ(client_->CreatedCount("r"), 1);
}

TEST_F(NetworkUnitsTest, QueuedWorkOfAUnitThatIsGoneIsDropped) {
    // The second frame is the one that matters: the answer has to arrive in the same frame in
    // which the unit is destroyed.
    client_->Script("i", UnitScript::FillAfter(2));
    auto unit = std::make_unique<Interstitial>(0, "i", false);
    unit->RequestAd(Recorder());
    Frames(1);
    // Runs in the next batch ahead of the load answer, which the client queues in that frame.
    BriskSDK::Tools::MainThreadDispatcher::executeInUpdate([&] { unit.reset(); });
    // The first of these frames destroys the unit and then reaches its queued load answer, which
    // must not touch the dead object. The second would expose anything that was put off.
    Frames(2);
    EXPECT_EQ(unit, nullptr);
    // The recorder outlives the unit, so a late OnAdLoaded would show up in this list.
    EXPECT_EQ(States(), StateList{AdState::OnAdLoading});
    EXPECT_FALSE(log_.Contains("AD: Interstitial AdLoaded"));
}

}  // namespace
}  // namespace BriskSDK::Ad
