// The facade's start-up: consent outcomes with the npa flag on every request, the stored
// answer reused, the staggered first requests at their times, the client's 30-second
// initialisation time-out, and remove-ads.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ManagerTestSupport.h"
#include "engine/ui/Toggle.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/TermsOfServiceDialog.h"

namespace BriskSDK::Ad {
namespace {

using adnet::UnitScript;
using engine::PlayerPrefs;

// Each test starts the facade with Init and runs world time through consent, the client's
// initialisation and the staggered first loads, then reads load counts, requests, stored
// preferences, the log and reported events. The preferences written before Init choose the path:
// with SureEU stored, the consent check is skipped and the client starts directly, while
// ConsentTest leaves it out and scripts the check's answer. These four identifiers are the units
// whose first requests the tests follow.
const char* const kFirstUnits[] = {"B1", "C1", "I1", "R1"};

class AdMgrTest : public adstest::ManagerFixture {
protected:
    /// A configuration that loads every slot at start.
    static std::shared_ptr<Config::SDKConfig> LoadEverything() {
        // With both switches on, all four first units are requested unless ads are removed. The
        // expected total of 4 loads rests on that.
        auto config = std::make_shared<Config::SDKConfig>();
        config->IsLoadReward_AtStartGame(true);
        config->IsLoadBanner_AtStartGame(true);
        return config;
    }
    AdMgr& Mgr() { return *AdMgr::Instance(); }
    // Counts load calls that reached the client, whether or not they were filled.
    int Loads() {
        int n = 0;
        for (const char* unit : kFirstUnits) {
            n += client_->LoadCount(unit);
        }
        return n;
    }
    // An empty result means the key was never written, which GetInt alone could not tell from a
    // stored 0. The outcome outside the EEA depends on that difference.
    static std::optional<int> Pref(const char* key) {
        return PlayerPrefs::HasKey(key) ? std::optional<int>(PlayerPrefs::GetInt(key))
                                        : std::nullopt;
    }
    /// Runs frames until the consent check has answered (a file read on another thread).
    void UntilChecked() {
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failure here.
        ASSERT_TRUE(
            FramesUntil([] { return SdkGDPRConsentDialog::CachedGDPRApplicable().has_value(); }));
        // The cached answer can be visible before the facade has acted on it; one more frame lets
        // it open the dialog or move on.
        Frames(1);
    }
};

// The answer is the raw text the consent check receives; the remaining fields are the player's
// choice and the expected results. In each row accepted and npa are opposites, and toggle plays no
// part when no dialog opens.
struct ConsentCase {
    const char* name;
    const char* answer;
    bool dialog;
    bool toggle;  ///< what the player leaves the switch at
    // Empty means the key must not exist at all, not that it holds 0.
    std::optional<int> eu;
    bool accepted;
    bool npa;
};

class ConsentTest : public AdMgrTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, ConsentIsSettledBeforeTheClientStartsAndEveryRequestCarriesItsNpaFlag) {
    const ConsentCase& c = GetParam();
    // Scripted before Init, because Init is what sets off the check.
    ConsentAnswer(c.answer);
    Mgr().Init(LoadEverything());
    UntilChecked();
    if (c.dialog) {
        SdkGDPRConsentDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->slidingToggle()->isOn());  // on when never answered
        // Until the player answers, the client is not even started.
        world().RunSeconds(35);
        // 35 s is longer than the client's 30-second initialisation time-out, so an open dialog
        // must not have let that count-down begin.
        EXPECT_EQ(Loads(), 0);
        EXPECT_FALSE(Mgr().IsLoadAds());
        // The switch is set before closing because the close is what stores its position.
        dialog->slidingToggle()->isOn(c.toggle);
        dialog->btnClose()->Press();
        Frames(1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Pref("IsAdsPersonalization"), c.toggle ? 1 : 0);
    } else {
        EXPECT_EQ(Dialog(), nullptr);
    }
    // The last first request goes out four seconds after the load step, so five seconds cover all
    // of them.
    world().RunSeconds(5);
    EXPECT_EQ(Pref(AdMgr::EU), c.eu);
    // Stored as 1 in every outcome, also outside the EEA: it says that the question is settled,
    // not how it was answered.
    EXPECT_EQ(Pref(AdMgr::SureEU), 1);
    EXPECT_EQ(Mgr().IsEUAccpetPersonalizedAds(), c.accepted);
    for (const char* unit : kFirstUnits) {
        SCOPED_TRACE(unit);
        // The request is optional, and the lines below dereference it.
        ASSERT_TRUE(client_->LastRequest(unit).has_value());
        EXPECT_EQ(client_->LastRequest(unit)->HasExtra("npa"), c.npa);
        if (c.npa) {
            EXPECT_EQ(client_->LastRequest(unit)->Extra("npa"), "1");
        }
    }
    // An answer that could not be read is reported as True as well, since it leads to the dialog.
    EXPECT_TRUE(Reported(std::string("AD_LocateGDPR_") + (c.dialog ? "True" : "False")));
}

// The two EEA rows differ in the space after the colon, so both spellings must be read alike. The
// HTML page carries no answer and is treated as being inside the EEA: the dialog opens. The lambda
// turns each row's name into part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentTest,
    ::testing::Values(ConsentCase{"OutsideTheEEA", R"({"is_request_in_eea_or_unknown":false})",
                                  false, true, std::nullopt, true, false},
                      ConsentCase{"InTheEEAAccepts", R"({"is_request_in_eea_or_unknown": true})",
                                  true, true, 1, true, false},
                      ConsentCase{"InTheEEADeclines", R"({"is_request_in_eea_or_unknown":true})",
                                  true, false, 1, false, true},
                      ConsentCase{"CannotBePlaced", "<html>busy</html>", true, false, 1, false,
                                  true}),
    [](const ::testing::TestParamInfo<ConsentCase>& p) { return p.param.name; });

TEST_F(AdMgrTest, ALaterStartReusesTheStoredAnswerWithoutAskingAgain) {
    PlayerPrefs::SetInt(AdMgr::SureEU, 1);
    // The stored 0 is a refusal. Together with SureEU it must lead straight to requests marked
    // with npa.
    PlayerPrefs::SetInt(AdMgr::EU_AcceptPersonalizedAds, 0);
    Mgr().Init(LoadEverything());
    world().RunSeconds(5);
    EXPECT_FALSE(SdkGDPRConsentDialog::CachedGDPRApplicable().has_value());  // never asked
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(log_.Contains("AD: Create Ad Manager, isNpa: True"));
    for (const char* unit : kFirstUnits) {
        ASSERT_TRUE(client_->LastRequest(unit).has_value()) << unit;
        EXPECT_EQ(client_->LastRequest(unit)->Extra("npa"), "1") << unit;
    }
}

TEST_F(AdMgrTest, TheFirstRequestsComeOneSecondHalfASecondHalfASecondAndTwoSecondsApart) {
    PlayerPrefs::SetInt(AdMgr::SureEU, 1);
    // One frame, so initialisation takes next to no time and the checkpoints can be measured from
    // the load step.
    client_->InitializeAfter(1);
    Mgr().Init(LoadEverything());
    Frames(2);  // the client has answered; the load step has started
    ASSERT_TRUE(Mgr().IsLoadAds());
    struct Checkpoint {
        double at;  ///< seconds after the load step
        int b1, c1, i1, r1;
    };
    // The gaps of 1, 0.5, 0.5 and 2 seconds add up to 1, 1.5, 2 and 4. Each of these moments is
    // probed 0.05 s before and 0.05 s after, which catches a request that comes early as well as
    // one that comes late.
    const Checkpoint checkpoints[] = {
        {0.95, 0, 0, 0, 0}, {1.05, 1, 0, 0, 0}, {1.45, 1, 0, 0, 0}, {1.55, 1, 1, 0, 0},
        {1.95, 1, 1, 0, 0}, {2.05, 1, 1, 1, 0}, {3.95, 1, 1, 1, 0}, {4.05, 1, 1, 1, 1},
    };
    double now = 0.0;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.at);
        // RunSeconds takes a duration, so the time already run is subtracted: from 0.95 to 1.05 it
        // runs 0.10 s.
        world().RunSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(client_->LoadCount("B1"), c.b1);
        EXPECT_EQ(client_->LoadCount("C1"), c.c1);
        EXPECT_EQ(client_->LoadCount("I1"), c.i1);
        EXPECT_EQ(client_->LoadCount("R1"), c.r1);
    }
    EXPECT_TRUE(Reported("AD_LoadAds"));
    EXPECT_TRUE(Reported("InitSDK_InitADMgr_Success"));
}

TEST_F(AdMgrTest, AClientThatDoesNotAnswerIsWaitedForThirtySecondsAndALateAnswerChangesNothing) {
    PlayerPrefs::SetInt(AdMgr::SureEU, 1);
    // 2400 frames, or 40 s at 60 frames per second, ten seconds beyond the time-out.
    client_->InitializeAfter(60 * 40);
    Mgr().Init(LoadEverything());
    world().RunSeconds(29.9);
    EXPECT_FALSE(Mgr().IsLoadAds());
    world().RunSeconds(0.2);
    EXPECT_TRUE(Mgr().IsLoadAds());
    EXPECT_TRUE(log_.Contains("AD: Initialize Time Out"));
    EXPECT_TRUE(Reported("InitSDK_InitADMgr_TimeOut"));
    world().RunSeconds(5);
    // Loading began at about 30 s and its last request follows four seconds later, before the 35.1
    // s reached here.
    EXPECT_EQ(Loads(), 4);
    world().RunSeconds(6);  // the completion comes at 40 s
    EXPECT_TRUE(log_.Contains("AD: Initialize Complete"));
    // The success event is still reported after the time-out event, so one start can report both.
    EXPECT_TRUE(Reported("InitSDK_InitADMgr_Success"));
    // The late completion must not begin a second round: the load step is logged once and the
    // total stays at 4.
    EXPECT_EQ(log_.Count("AD: Load Ads"), 1);
    EXPECT_EQ(Loads(), 4);
}

TEST_F(AdMgrTest, RemoveAdsStopsBannersAndInterstitialsButNeverRewardedAds) {
    PlayerPrefs::SetInt(AdMgr::SureEU, 1);
    // Stored before Init, so the start-up itself has to honour it.
    PlayerPrefs::SetInt(AdMgr::RemoveAdsStr, 1);
    Mgr().Init(LoadEverything());
    world().RunSeconds(5);
    EXPECT_EQ(client_->LoadCount("B1") + client_->LoadCount("C1") + client_->LoadCount("I1"), 0);
    EXPECT_EQ(client_->LoadCount("R1"), 1);
    EXPECT_TRUE(Reported("AD_Banner_RequestAd_IsRemoveAds"));
    EXPECT_TRUE(Reported("AD_Interstitial_RequestAd_IsRemoveAds"));
    EXPECT_FALSE(Mgr().RewardManager()->IsRemoveAds());

    Mgr().BannerManager()->ShowBanner("Garage");
    int continued = 0;
    // With interstitials removed there is no ad whose closing could run the action. It must still
    // run, or the game would stop at this point.
    Mgr().InterstitialManager()->ShowInterstitial(
        "", [&] { ++continued; }, true);
    int rewards = 0;
    Mgr().RewardManager()->ShowReward([&] { ++rewards; }, "", nullptr, "Network Error");
    world().RunSeconds(6);
    EXPECT_EQ(VisibleBanners(), 0u);
    EXPECT_EQ(continued, 1);  // the game goes on at once
    EXPECT_TRUE(Reported("AD_Banner_Show_IsRemoveAds"));
    // Nobody presses close in this test, so the reward has to come from watching alone, within the
    // six seconds run above.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(SelfAds::SelfAdsMgr::IsRemoveAds());  // the panels ask the facade
}

TEST_F(AdMgrTest, RemovingAdsLaterIsStoredAtOnceAndLeavesTheBannerOnScreenUntilHidden) {
    PlayerPrefs::SetInt(AdMgr::SureEU, 1);
    Mgr().Init(LoadEverything());
    Mgr().BannerManager()->ShowBanner("Garage");
    world().RunSeconds(2);
    EXPECT_EQ(VisibleBanners(), 1u);
    Mgr().SetRemoveAds();
    // Read directly after the call, with no frame in between.
    EXPECT_EQ(Pref(AdMgr::RemoveAdsStr), 1);
    EXPECT_TRUE(Reported("AD_IsRemoveAds"));
    // The change must reach managers that already exist: both banner managers and the interstitial
    // one take it over, the reward manager does not.
    EXPECT_TRUE(Mgr().BannerManager()->IsRemoveAds());
    EXPECT_TRUE(Mgr().BannerManager_2()->IsRemoveAds());
    EXPECT_TRUE(Mgr().InterstitialManager()->IsRemoveAds());
    EXPECT_FALSE(Mgr().RewardManager()->IsRemoveAds());
    Frames(2);
    // Removing ads blocks new shows but does not take down a banner that is already visible.
    EXPECT_EQ(VisibleBanners(), 1u);
    Mgr().BannerManager()->HideAd();
    Frames(2);
    EXPECT_EQ(VisibleBanners(), 0u);
    Mgr().BannerManager()->ShowBanner("Garage");
    Frames(2);
    // The same call that showed a banner before the removal is now refused.
    EXPECT_EQ(VisibleBanners(), 0u);
}

TEST_F(AdMgrTest, ClosingTheTermsDialogRunsTheConsentStepInTheNextFrame) {
    Mgr().ShowTermsService();  // before the start-up: closing it starts nothing
    ASSERT_NE(engine::FindObjectOfType<TermsOfServiceDialog>(), nullptr);
    engine::FindObjectOfType<TermsOfServiceDialog>()->btnClose()->Press();
    Frames(2);
    // The close does reach the facade, which declines because Init has not run; the next check
    // shows that no consent request went out.
    EXPECT_TRUE(log_.Contains("AD: not started yet"));
    EXPECT_FALSE(log_.Contains("AD: Request GDRP"));

    Mgr().Init(LoadEverything());
    UntilChecked();
    ASSERT_TRUE(FramesUntil([this] { return Mgr().IsLoadAds(); }));
    // The baseline: the regular start has completed once before the dialog is used again.
    EXPECT_EQ(log_.Count("AD: Initialize Complete"), 1);
    Mgr().ShowTermsService();
    engine::FindObjectOfType<TermsOfServiceDialog>()->btnClose()->Press();
    // Checked with no frame run since the press, so a step executed inside the close handler would
    // already show as 2.
    EXPECT_EQ(log_.Count("AD: Initialize Complete"), 1);  // not inside the close
    Frames(3);
    EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
    // Consent is settled by now, so the step starts the client again, which changes nothing.
    EXPECT_EQ(log_.Count("AD: Initialize Complete"), 2);
    // The second completion does not repeat the load step.
    EXPECT_EQ(log_.Count("AD: Load Ads"), 1);
}

}  // namespace
}  // namespace BriskSDK::Ad
