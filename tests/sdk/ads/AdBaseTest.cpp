// The unit life cycle every ad unit shares: immediate answers, the 30-second real-time
// time-out and late answers, replaced time-outs, shows, the npa extra, reports, EventString.
#include "sdk/ads/AdBase.h"

#include <gtest/gtest.h>

#include "AdUnitTestSupport.h"
#include "engine/core/Scheduler.h"
#include "sdk/ads/Interstitial.h"

namespace BriskSDK::Ad {
namespace {

using adnet::UnitScript;

// The tests drive single Interstitial units against the scripted client, with no manager choosing
// between units. RequestAd hands over the Recorder, which stores each state change in heard_; the
// tests then run frames or seconds and compare what was heard with the unit's own states. A unit
// keeps two of them: AdState follows the latest event, while AdLoadState tells how the load
// stands, and the two part after a time-out or a hide. The last test is a plain table for the text
// helper and needs no world.
class AdBaseTest : public adstest::AdUnitFixture {
protected:
    // Compared before and after a request, this count shows whether a time-out routine was added.
    int PendingRoutines() { return static_cast<int>(world().scheduler().Count()); }
};

// Exposes the protected helper that has no public path of its own.
struct EventStringProbe : AdBase {
    // EventString is called through the type, so the tests need no probe object; the arguments and
    // the overrides below are neutral values that start nothing.
    EventStringProbe() : AdBase(0, "", false, nullptr) {}
    using AdBase::EventString;
    Ad::ADType ADType() const override { return Ad::ADType::Banner; }
    bool IsLoaded() const override { return false; }
    void ADType(Ad::ADType) override {}
    void RequestAd() override {}
};

TEST_F(AdBaseTest, CreationReportsTheFiveSegmentsWithCutPoints) {
    Interstitial unit(0, "unit", false);
    unit.CreateAd();
    EXPECT_TRUE(log_.Contains("AD: Interstitial CreateAd, Id:0"));
    // One report produces three events, cut after the action, after the Id, and not at all. "None"
    // is the placement of a unit that has not been shown. Comparing the whole list also proves
    // that nothing else was reported before.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"AD_Interstitial_Create", "AD_Interstitial_Create_Id_0",
                                        "AD_Interstitial_Create_Id_0_None"}));
}

TEST_F(AdBaseTest, RequestToALoadedSourceIsAnsweredAtOnceWithoutTimeOut) {
    Interstitial unit(0, "unit", false);
    unit.RequestAd(Recorder());
    EXPECT_TRUE(log_.Contains("AD_Interstitial RequestAd, Id:0"));
    EXPECT_EQ(States(), std::vector<AdState>{AdState::OnAdLoading});
    Frames(1);
    ASSERT_EQ(unit.AdLoadState(), AdState::OnAdLoaded);
    // Taken after the load has finished, so anything the first request left in the scheduler is
    // part of the baseline.
    int routines = PendingRoutines();
    heard_.clear();

    unit.RequestAd(Recorder());
    EXPECT_EQ(States(), std::vector<AdState>{AdState::OnAdLoaded});  // inside the call
    EXPECT_EQ(heard_[0].unit, &unit);
    // Still 1: the second request was answered from the loaded ad and never reached the client.
    EXPECT_EQ(client_->LoadCount("unit"), 1);
    EXPECT_EQ(PendingRoutines(), routines);
    // Past the 30-second limit, so a time-out left over from either request would have fired by
    // now.
    world().RunSeconds(31);
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 0);
}

TEST_F(AdBaseTest, TimeOutAfter30RealSecondsLeavesTheLoadStateLoadingUntilALateAnswer) {
    // The delay is in frames: 40 * 60 = 2400 frames at 60 per second, so the answer comes at 40 s,
    // ten seconds after the time-out.
    client_->Script("slow", UnitScript::FillAfter(40 * 60));
    Interstitial unit(0, "slow", false);
    world().time().timeScale = 0.0f;  // real time runs while the game is paused
    unit.RequestAd(Recorder());
    world().RunSeconds(29.9);
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 0);
    // 29.9 s and 30.1 s bracket the limit from both sides.
    world().RunSeconds(0.2);
    EXPECT_EQ(States().back(), AdState::OnAdTimeOutLoad);
    EXPECT_EQ(unit.AdState(), AdState::OnAdTimeOutLoad);
    // The time-out changes AdState only. The load is still open at the client, which is why the
    // late answer can be accepted below.
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdLoading);
    EXPECT_TRUE(log_.Contains("AD: Request Time Out, ADType: Interstitial"));
    EXPECT_TRUE(Reported("AD_Interstitial_RequestAdTimeOut_Id_0"));

    // 30.1 s + 10 s = 40.1 s, just past the scripted answer.
    world().RunSeconds(10);
    EXPECT_EQ(States().back(), AdState::OnAdLoaded);
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdLoaded);
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 1);
}

TEST_F(AdBaseTest, ASecondRequestReplacesTheFirstTimeOut) {
    client_->Script("mute", UnitScript::NeverAnswer());
    Interstitial unit(0, "mute", false);
    unit.RequestAd(Recorder());
    world().RunSeconds(20);
    unit.RequestAd(Recorder());
    world().RunSeconds(10.5);  // 30.5 s after the first request
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 0);
    // The second request was made at 20 s, so its time-out is due at 50 s, and the clock now
    // reaches 50.5 s. A count of 1 shows that the first time-out was dropped, not delayed.
    world().RunSeconds(20);
    EXPECT_EQ(HeardCount(AdState::OnAdTimeOutLoad), 1);
}

TEST_F(AdBaseTest, ShowSetsThePlacementAndSpendsAFullScreenLoad) {
    Interstitial unit(2, "unit", false);
    unit.RequestAd(Recorder());
    Frames(1);
    EXPECT_EQ(unit.AdPos(), "None");
    unit.Show("GameOver");
    EXPECT_EQ(unit.AdPos(), "GameOver");
    EXPECT_EQ(unit.AdState(), AdState::OnAdShow);
    // Showing uses up the load: the load state is no longer OnAdLoaded, so the next request has to
    // fetch a new ad.
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdShow);
    EXPECT_TRUE(log_.Contains("AD: Interstitial Show, Id:2"));
    EXPECT_TRUE(Reported("AD_Interstitial_Show_Id_2_GameOver"));
    unit.Hide();
    EXPECT_EQ(unit.AdState(), AdState::OnAdHided);
    // Hiding does not give the load back; only AdState moves on.
    EXPECT_EQ(unit.AdLoadState(), AdState::OnAdShow);
    EXPECT_TRUE(Reported("AD_Interstitial_Hide_Id_2_GameOver"));
}

TEST_F(AdBaseTest, NpaExtraFollowsTheFlagAtEachRequest) {
    Interstitial unit(0, "unit", true);
    unit.RequestAd(Recorder());
    EXPECT_EQ(client_->LastRequest("unit")->Extra("npa"), "1");
    EXPECT_TRUE(log_.Contains("Ad Request Npa True"));
    Frames(1);
    // Spending the load is essential here. A loaded unit would answer the next request at once,
    // and LastRequest would still return the first request with its extra.
    unit.Show("");
    unit.IsNpa(false);
    unit.RequestAd(Recorder());
    // Personalised requests omit the extra altogether; it is not sent with another value.
    EXPECT_FALSE(client_->LastRequest("unit")->HasExtra("npa"));
    EXPECT_TRUE(log_.Contains("Ad Request Npa false"));
}

TEST_F(AdBaseTest, StateChangesOfANeverRequestedUnitReachNobody) {
    Interstitial unit(0, "unit", false);
    // The handler is handed over by RequestAd, which has not been called, so Show must set its
    // state with nobody to tell.
    unit.Show("x");
    EXPECT_EQ(unit.AdState(), AdState::OnAdShow);
    EXPECT_TRUE(heard_.empty());
}

TEST(AdEventString, CutsLongMessagesAndReplacesSeparators) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Texts of up to 20 characters are kept whole, longer ones are cut to 19. Space, dot, colon
    // and angle brackets each become one underscore, so "<a>:b" keeps its five characters, while a
    // square bracket passes unchanged.
    const Case cases[] = {
        {"Failed to load: [reason].", "Failed_to_load__[re"},  // 25 characters: keeps 19
        {"abcdefghij.klmnopqrs", "abcdefghij_klmnopqrs"},      // exactly 20: all kept
        {"No fill", "No_fill"},
        {"<a>:b", "_a__b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventStringProbe::EventString(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace BriskSDK::Ad
