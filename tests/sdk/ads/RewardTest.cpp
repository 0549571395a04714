// The rewarded slot: exactly one grant per watched ad whatever the order of reward and close, a
// cancel only without reward, no second ad over the first, and the self-promotion panel
// standing in — with its reward reaching the game — when the network keeps the player waiting.
#include <gtest/gtest.h>

#include <functional>

#include "ManagerTestSupport.h"
#include "engine/ui/Button.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/SdkLoading.h"
#include "sdk/selfads/FullSelfAdsPanel.h"

namespace BriskSDK::Ad {
namespace {

using adnet::AdEventKind;
using adnet::UnitScript;

class RewardTest : public adstest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        mgr_ = std::make_unique<RewardManager>(false, true, false);
    }
    void TearDown() override {
        mgr_.reset();
        ManagerFixture::TearDown();
    }
    void Show() {
        mgr_->ShowReward([this] { ++grants_; }, "Over", [this] { ++cancels_; }, "Network Error");
    }
    /// The first unit is loaded and waiting.
    void Preload() {
        mgr_->RequestAd();
        Frames(3);
        ASSERT_EQ(mgr_->AdList()[0]->AdLoadState(), AdState::OnAdLoaded);
    }
    const adnet::AdOverlay::FullScreen* OnScreen() { return client_->Overlay().Current(); }

    std::unique_ptr<RewardManager> mgr_;
    int grants_ = 0;
    int cancels_ = 0;
};

struct OrderCase {
    const char* name;
    std::function<void(adnet::FakeAdClient&, engine::World&)> watch;
    int grants;
    int cancels;
};

TEST_F(RewardTest, ARewardBeforeOrAfterTheCloseIsGrantedOnceAndACloseWithoutOneCancels) {
    const OrderCase cases[] = {
        {"reward, then close",
         [](adnet::FakeAdClient& c, engine::World& w) {
             w.RunSeconds(5.5);  // the count-down earns the reward
             c.Overlay().PressClose();
         },
         1, 0},
        {"close, then reward",
         [](adnet::FakeAdClient& c, engine::World&) {
             c.Emit("R1", AdEventKind::Closed);
             c.Emit("R1", AdEventKind::Reward);
         },
         1, 0},
        {"reward twice, close twice",
         [](adnet::FakeAdClient& c, engine::World&) {
             c.Emit("R1", AdEventKind::Reward);
             c.Emit("R1", AdEventKind::Closed);
             c.Emit("R1", AdEventKind::Reward);
             c.Emit("R1", AdEventKind::Closed);
         },
         1, 0},
        {"closed before the reward",
         [](adnet::FakeAdClient& c, engine::World&) { c.Overlay().PressClose(); }, 0, 1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        grants_ = cancels_ = 0;
        mgr_ = std::make_unique<RewardManager>(false, true, false);
        Preload();
        Show();
        Frames(2);
        ASSERT_NE(OnScreen(), nullptr);
        EXPECT_EQ(OnScreen()->adUnitId, "R1");
        c.watch(*client_, world());
        Frames(4);
        EXPECT_EQ(grants_, c.grants);
        EXPECT_EQ(cancels_, c.cancels);
        if (OnScreen() != nullptr) {
            client_->Overlay().PressClose();
            Frames(3);
        }
        EXPECT_EQ(grants_, c.grants);
        EXPECT_EQ(cancels_, c.cancels);
        EXPECT_FALSE(SdkLoading::Instance->gameObject()->activeSelf());
    }
}

TEST_F(RewardTest, ACloseThatNeverArrivesDoesNotHoldUpTheNextRequest) {
    Preload();
    Show();
    world().RunSeconds(5.5);
    EXPECT_EQ(grants_, 1);
    // The player asks again while the close of the first ad never came.
    Show();
    Frames(4);
    EXPECT_EQ(client_->LoadCount("R1"), 2);
    world().RunSeconds(6);
    EXPECT_EQ(grants_, 2);
}

TEST_F(RewardTest, ALateAnswerOfATimedOutUnitDoesNotOpenASecondAdOverTheFirst) {
    client_->Script("R1", UnitScript::FillAfter(60 * 33));  // answers after its time-out
    client_->Script("R2", UnitScript::FillAfter(1));
    mgr_->RequestAd();
    world().RunSeconds(31);
    ASSERT_EQ(mgr_->AdList()[1]->AdLoadState(), AdState::OnAdLoaded);
    Show();
    Frames(2);
    ASSERT_NE(OnScreen(), nullptr);
    EXPECT_EQ(OnScreen()->adUnitId, "R2");
    world().RunSeconds(2.5);  // R1 loads while R2 is still counting down
    EXPECT_EQ(mgr_->AdList()[0]->AdLoadState(), AdState::OnAdLoaded);
    EXPECT_EQ(OnScreen()->adUnitId, "R2");
    world().RunSeconds(3);
    client_->Overlay().PressClose();
    Frames(3);
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(OnScreen(), nullptr);
}

TEST_F(RewardTest, WhenTheNetworkKeepsThePlayerWaitingTheSelfPromotionPanelStandsInAndRewards) {
    for (const char* unit : {"R1", "R2", "R3"}) {
        client_->Script(unit, UnitScript::NeverAnswer());
    }
    Show();
    world().RunSeconds(5.2);
    ASSERT_TRUE(SdkLoading::Instance);
    EXPECT_EQ(SdkLoading::Instance->txtLoading()->text(), "Network Error");
    auto* panel = engine::FindObjectOfType<SelfAds::FullSelfAdsPanel>();
    EXPECT_EQ(panel, nullptr);
    world().RunSeconds(2);  // the overlay gives up 7 s after the request
    panel = engine::FindObjectOfType<SelfAds::FullSelfAdsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->rewardMode());
    EXPECT_EQ(mgr_->CurShowedAd()->AdUnitId(), "SelfAd_Reward");
    EXPECT_TRUE(mgr_->IsLoadingTimeOut());
    // A network ad that loads now is not shown: the player is no longer waiting for it.
    client_->Script("R2", UnitScript::FillAfter(1));  // asked when the first times out
    world().RunSeconds(31);
    EXPECT_EQ(mgr_->AdList()[1]->AdLoadState(), AdState::OnAdLoaded);
    EXPECT_EQ(OnScreen(), nullptr);
    // The panel's count-down (at most 30 s) has run out: closing it grants the reward.
    engine::Transform* close = panel->transform()->Find(SelfAds::FullSelfAdsPanel::BtnClosePath);
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(3);
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(cancels_, 0);
}

}  // namespace
}  // namespace BriskSDK::Ad
