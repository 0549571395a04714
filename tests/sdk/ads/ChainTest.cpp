// The fallback chains under fault injection: which unit ends up on screen when network units
// fill, fail, time out or answer late; how a chain is numbered and linked; the order in which a
// failure reaches the caller.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "ManagerTestSupport.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/SelfAds/Banner.h"

namespace BriskSDK::Ad {
namespace {

using adnet::AdErrorCode;
using adnet::UnitScript;
using StateList = std::vector<AdState>;

// Each test builds its own BannerManager, scripts how the units B1, B2 and B3 answer, and runs
// time while the manager works down the chain. A failure or a time-out passes the request to the
// next unit, and the self-promotion banner comes last. What ended up on screen is read from
// CurShowedAd and checked against the client's load counts. Network banners appear in the client's
// overlay and the self-promotion banner as a panel in the scene, so the two are checked
// separately.
class ChainTest : public adstest::ManagerFixture {
protected:
    // Kept apart from the facade's managers so that a test owns its chain and can destroy it. The
    // chain is built from the identifiers configured at that moment, so changes to SDKConfig must
    // come before this call.
    std::unique_ptr<BannerManager> Banners() {
        return std::make_unique<BannerManager>(true, adnet::AdSize::Banner,
                                               adnet::AdPosition::Bottom, true, false);
    }
    // The client adds these up over the whole test; where several chains run in one test, only
    // differences mean anything.
    std::vector<int> Loads() {
        return {client_->LoadCount("B1"), client_->LoadCount("B2"), client_->LoadCount("B3")};
    }
    // False for a null unit, for a network unit, before the panel exists and while it is hidden.
    // The checks run in this order so that nothing null is dereferenced.
    static bool PanelShown(const IAd* unit) {
        auto* self = dynamic_cast<const SelfAds::Banner*>(unit);
        return self != nullptr && self->panel() != nullptr &&
               self->panel()->gameObject()->activeInHierarchy();
    }
};

struct ChainCase {
    const char* name;
    std::map<std::string, UnitScript> scripts;
    // World time needed for the row's outcome: three silent units take 3 * 30 = 90 s, so 90.2; one
    // silent unit between two failures takes 30 s plus a few frames, so 30.3.
    double seconds;
    int shownId;  ///< 3 is the self-promotion banner
    // Loads this row adds for B1, B2 and B3. A 0 proves that the chain stopped before that unit.
    std::vector<int> loads;
};

TEST_F(ChainTest, TheFirstUnitThatLoadsIsShownAndTheSelfPromotionBannerEndsEveryChain) {
    const UnitScript noFill = UnitScript::FailAfter(1, AdErrorCode::NoFill, "No fill");
    const UnitScript silent = UnitScript::NeverAnswer();
    const ChainCase cases[] = {
        {"first fills", {{"B1", UnitScript::FillAfter(1)}}, 0.2, 0, {1, 0, 0}},
        {"first fails, second fills",
         {{"B1", noFill}, {"B2", UnitScript::FillAfter(1)}},
         0.2,
         1,
         {1, 1, 0}},
        {"every network unit fails",
         {{"B1", noFill}, {"B2", noFill}, {"B3", noFill}},
         0.2,
         3,
         {1, 1, 1}},
        {"every network unit times out",
         {{"B1", silent}, {"B2", silent}, {"B3", silent}},
         90.2,
         3,
         {1, 1, 1}},
        {"one fails, one times out, one fails",
         {{"B1", noFill}, {"B2", silent}, {"B3", noFill}},
         30.3,
         3,
         {1, 1, 1}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [unit, script] : c.scripts) {
            client_->Script(unit, script);
        }
        // Earlier rows have already loaded the same units, so the totals are noted here and
        // subtracted below.
        const std::vector<int> before = Loads();
        auto mgr = Banners();
        mgr->ShowBanner("Garage");
        world().RunSeconds(c.seconds);
        ASSERT_NE(mgr->CurShowedAd(), nullptr);
        EXPECT_EQ(mgr->CurShowedAd()->Id(), c.shownId);
        const std::vector<int> after = Loads();
        EXPECT_EQ(
            (std::vector<int>{after[0] - before[0], after[1] - before[1], after[2] - before[2]}),
            c.loads);
        const bool selfShown = c.shownId == 3;
        // The self-promotion panel is not in the overlay, so that case expects no network banner
        // there.
        EXPECT_EQ(VisibleBanners(), selfShown ? 0u : 1u);
        EXPECT_EQ(PanelShown(mgr->CurShowedAd()), selfShown);
        // The chain is destroyed before the next row, so that its banner does not count among that
        // row's visible ones.
        mgr.reset();
        // A row scripts only the units it cares about, and the first one names B1 alone. Going
        // back to filling keeps a failure or silence from leaking into the next row.
        for (const char* unit : {"B1", "B2", "B3"}) {
            client_->Script(unit, UnitScript::FillAfter(1));
        }
    }
}

TEST_F(ChainTest, AUnitThatNeverAnswersTimesOutAtThirtySecondsAndTheNextIsAsked) {
    client_->Script("B1", UnitScript::NeverAnswer());
    auto mgr = Banners();
    mgr->ShowBanner("Garage");
    world().RunSeconds(29.9);
    // Just before the limit the chain has not moved: a silent unit holds it for the full 30
    // seconds.
    EXPECT_EQ(Loads(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(mgr->CurShowedAd(), nullptr);
    EXPECT_EQ(mgr->AdList()[0]->AdLoadState(), AdState::OnAdLoading);
    world().RunSeconds(0.3);
    // At 30.2 s the second unit has been asked and has already filled, which is why it is on
    // screen below.
    EXPECT_EQ(Loads(), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(log_.Contains("AD: Request Time Out, ADType: Banner"));
    EXPECT_TRUE(log_.Contains("AD: RequestAd Next Ad, Next Ad Id: 1, ADType: Banner"));
    ASSERT_NE(mgr->CurShowedAd(), nullptr);
    EXPECT_EQ(mgr->CurShowedAd()->Id(), 1);
    // Timed out, the first unit still counts as loading: the guarded request stays refused.
    EXPECT_EQ(mgr->AdList()[0]->AdState(), AdState::OnAdHided);
    EXPECT_EQ(mgr->AdList()[0]->AdLoadState(), AdState::OnAdLoading);
    EXPECT_FALSE(mgr->IsCanRequestAd());
}

TEST_F(ChainTest, ALateAnswerAfterTheTimeOutNeverPutsASecondAdOnScreen) {
    client_->Script("B1", UnitScript::FillAfter(60 * 33));  // answers at 33 s
    auto mgr = Banners();
    mgr->ShowBanner("Garage");
    // One second past the time-out and two before the late answer, so the second unit is the one
    // on screen.
    world().RunSeconds(31);
    ASSERT_NE(mgr->CurShowedAd(), nullptr);
    EXPECT_EQ(mgr->CurShowedAd()->Id(), 1);
    EXPECT_EQ(VisibleBanners(), 1u);
    world().RunSeconds(3);
    // The late banner takes the place of the one on screen instead of joining it.
    EXPECT_EQ(mgr->CurShowedAd()->Id(), 0);
    EXPECT_EQ(VisibleBanners(), 1u);
    // The count alone could not tell which banner stayed; the identifier shows that the late one
    // did.
    EXPECT_EQ(client_->Overlay().VisibleBanners(1280, 720)[0].adUnitId, "B1");
}

TEST_F(ChainTest, UnitsAreNumberedInChainOrderSkippingEmptyIdentifiersAndLinkedInThatOrder) {
    // Emptied in the middle of the chain, where a gap in the numbering or a broken link would
    // show.
    Config::SDKConfig::Instance().r_BannerID2("");
    auto mgr = Banners();
    const auto& list = mgr->AdList();
    ASSERT_EQ(list.size(), 3u);
    const char* ids[] = {"B1", "B3", "SelfAd_Banner"};
    for (int i = 0; i < 3; ++i) {
        // The Id is the position in the built chain, not in the configuration: with B2 missing, B3
        // gets 1 and the self-promotion banner 2.
        EXPECT_EQ(list[i]->Id(), i);
        EXPECT_EQ(list[i]->AdUnitId(), ids[i]);
        // The link points at a neighbour owned by the same list, and null marks the end of the
        // chain.
        EXPECT_EQ(list[i]->NextAd(), i < 2 ? list[i + 1].get() : nullptr);
    }
    EXPECT_TRUE(log_.Contains("AD: Banner, AdId:1, AdUnitId: B3"));
    EXPECT_NE(dynamic_cast<SelfAds::Banner*>(list[2].get()), nullptr);

    // No identifier at all gives an empty chain: requests do nothing, shows answer no ad.
    Config::SDKConfig::Instance().r_SelfAds_BannerID("");
    // The configuration is shared, so the second identifier is still empty from above and these
    // calls remove the rest.
    Config::SDKConfig::Instance().r_BannerID1("");
    Config::SDKConfig::Instance().r_BannerID3("");
    auto empty = Banners();
    EXPECT_TRUE(empty->AdList().empty());
    empty->ShowAd(Recorder(), "Pos", true);
    // A single answer and no loading state: with no unit to ask, the show ends there.
    EXPECT_EQ(States(), (StateList{AdState::OnNoAdLoaded}));
}

TEST_F(ChainTest, AFailureReachesTheCallerAfterTheHideOfTheFailedUnitAndTheNextRequest) {
    client_->Script("B1", UnitScript::FailAfter(1, AdErrorCode::NetworkError, "Network error"));
    // A silent second unit stays in loading, so no later state of its own mixes into the recorded
    // list.
    client_->Script("B2", UnitScript::NeverAnswer());
    auto mgr = Banners();
    mgr->ShowAd(Recorder(), "Pos", true);
    Frames(3);
    // In order: nothing is loaded at the show, the first unit loads, it is hidden after failing,
    // the second unit loads, and only then is the failure passed on. A caller that reacts to the
    // failure therefore finds the next request already on its way.
    EXPECT_EQ(States(), (StateList{AdState::OnNoAdLoaded, AdState::OnAdLoading, AdState::OnAdHided,
                                   AdState::OnAdLoading, AdState::OnAdFailedToLoad}));
    EXPECT_EQ(heard_[2].unit, mgr->AdList()[0].get());
    EXPECT_EQ(heard_[3].unit, mgr->AdList()[1].get());
    EXPECT_TRUE(Reported("AD_Banner_Should_RequestAd"));
    EXPECT_TRUE(Reported("AD_Banner_Should_RequestAd_Pos"));
    EXPECT_TRUE(Reported("AD_Banner_CanRequestAd_True"));
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // joined up, the A of ADType would become part of the last escape.
    EXPECT_TRUE(
        log_.Contains("AD: IsCanRequestAd: True\xEF\xBC\x8C"
                      "ADType: Banner"));
    EXPECT_TRUE(
        log_.Contains("AD: Ad State Handler, Ad Id: 0, adState:OnAdFailedToLoad, "
                      "ADType: Banner"));
}

}  // namespace
}  // namespace BriskSDK::Ad
