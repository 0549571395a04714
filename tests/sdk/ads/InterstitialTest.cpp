// The interstitial slot: the game's continuation runs once, as soon as the ad opens or turns out
// to be unavailable; the 10-second real-time cool-down; the self-promotion panel standing in
// when the network has nothing.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "engine/core/Time.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"

namespace BriskSDK::Ad {
namespace {

using adnet::UnitScript;

class InterstitialTest : public adstest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        mgr_ = std::make_unique<InterstitialManager>(false, true, false);
    }
    void TearDown() override {
        mgr_.reset();
        ManagerFixture::TearDown();
    }
    void Show(bool isNoFillShowSelfAd = true) {
        mgr_->ShowInterstitial(
            "", [this] { ++continued_; }, isNoFillShowSelfAd);
    }
    bool NetworkAdOnScreen() { return client_->Overlay().IsShowingFullScreen(); }

    std::unique_ptr<InterstitialManager> mgr_;
    int continued_ = 0;
};

TEST_F(InterstitialTest, TheContinuationRunsOnceAsTheAdOpensAndTheCoolDownHoldsForTenSeconds) {
    mgr_->RequestAd();
    Frames(3);
    Show();
    EXPECT_EQ(continued_, 0);  // waits behind the overlay until the ad opens
    Frames(2);
    EXPECT_TRUE(NetworkAdOnScreen());
    EXPECT_EQ(continued_, 1);
    client_->Overlay().PressClose();
    Frames(4);  // the close reloads the chain from its first unit
    EXPECT_EQ(continued_, 1);
    EXPECT_EQ(client_->LoadCount("I1"), 2);
    EXPECT_EQ(mgr_->AdList()[0]->AdLoadState(), AdState::OnAdLoaded);

    world().RunSeconds(5);
    Show();  // within 10 s of the last shown one: only the continuation
    EXPECT_EQ(continued_, 2);
    Frames(2);
    EXPECT_FALSE(NetworkAdOnScreen());
    EXPECT_TRUE(log_.Contains("AD: ShowInterstitial at CD time 10"));
    EXPECT_TRUE(Reported("AD_Interstitial_Show_AtCDtime_10"));

    world().RunSeconds(5);
    Show();
    Frames(2);
    EXPECT_TRUE(NetworkAdOnScreen());
    EXPECT_EQ(continued_, 3);
}

TEST_F(InterstitialTest, WithNothingLoadedTheGameGoesOnAtOnceAndTheSelfPromotionPanelStandsIn) {
    client_->Script("I1", UnitScript::NeverAnswer());
    Show();
    EXPECT_EQ(continued_, 1);
    Frames(2);
    auto* panel = engine::FindObjectOfType<SelfAds::FullCenterSelfAdsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(NetworkAdOnScreen());
    // The panel counts as a shown interstitial: the cool-down follows it too.
    world().RunSeconds(3);
    Show();
    EXPECT_EQ(continued_, 2);
    EXPECT_TRUE(log_.Contains("AD: ShowInterstitial at CD time 10"));
}

TEST_F(InterstitialTest, WithoutTheSelfPromotionOptionOnlyANetworkAdIsShown) {
    client_->Script("I1", UnitScript::FailAfter(1, adnet::AdErrorCode::NoFill, "No fill"));
    client_->Script("I2", UnitScript::FailAfter(1, adnet::AdErrorCode::NoFill, "No fill"));
    client_->Script("I3", UnitScript::FailAfter(1, adnet::AdErrorCode::NoFill, "No fill"));
    mgr_->RequestAd();
    Frames(8);  // the walk ends on the self-promotion unit, which loads
    ASSERT_EQ(mgr_->AdList()[3]->AdLoadState(), AdState::OnAdLoaded);
    Show(false);
    EXPECT_EQ(continued_, 1);
    EXPECT_EQ(mgr_->CurShowedAd(), nullptr);
    Frames(2);
    EXPECT_EQ(engine::FindObjectOfType<SelfAds::FullCenterSelfAdsPanel>(), nullptr);
    EXPECT_TRUE(Reported("AD_Interstitial_CanRequestAd_False"));
}

}  // namespace
}  // namespace BriskSDK::Ad
