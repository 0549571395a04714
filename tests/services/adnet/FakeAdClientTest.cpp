// The scriptable fake and the client machinery under it: answers after N frames on the client
// thread, failures, silence, requests with extras, the overlay's full-screen flow and banners.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdClientTestUtil.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdWorker.h"
#include "tests/support/adnet/FakeAdClient.h"

using namespace adnet;
using adnettest::EventLog;
using adnettest::FrameClock;
using Names = std::vector<std::string>;

namespace {

// Members are built in declaration order, so `client` has to stay above `clock`, whose initializer
// takes it. GoogleTest makes a new fixture for each test, so scripts, load counts and recorded
// events do not carry over from one test to the next.
class FakeClientTest : public ::testing::Test {
protected:
    FakeAdClient client;
    FrameClock clock{client};
    EventLog events;

    // One frame has to be enough for the fill, so a unit scripted with a longer delay cannot be
    // loaded through this helper. Each ad it returns is watched under the same tag "i", so a test
    // holding several tells them apart by order and error code. The log is cleared at the end,
    // which also drops what earlier ads had recorded.
    std::shared_ptr<InterstitialAd> LoadedInterstitial(const std::string& id) {
        auto ad = client.CreateInterstitialAd(id);
        events.Watch(*ad, "i");
        ad->LoadAd({});
        clock.Frame();
        EXPECT_TRUE(ad->IsLoaded());
        events.Clear();
        return ad;
    }
};

TEST_F(FakeClientTest, LoadAnswersInTheNthFrameOnTheClientThread) {
    client.Script("unit", UnitScript::FillAfter(3));
    auto ad = client.CreateInterstitialAd("unit");
    events.Watch(*ad, "i");
    bool onWorker = false;
    // The callback runs on the client thread and writes a plain bool. The test reads it only after
    // the frame that fires the event has returned.
    ad->OnAdLoaded.Subscribe([&] { onWorker = client.Worker().IsWorkerThread(); });
    ad->LoadAd({});
    clock.Frame(2);
    EXPECT_TRUE(events.Names().empty());
    EXPECT_FALSE(ad->IsLoaded());
    clock.Frame();  // Tick returns only after the due event fired
    EXPECT_EQ(events.Names(), Names{"i:loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(events.OnMainThread(), 0);
}

TEST_F(FakeClientTest, FailureCarriesTheScriptedErrorAndSilenceNeverAnswers) {
    client.Script("bad", UnitScript::FailAfter(2, AdErrorCode::NetworkError, "Network error"));
    client.Script("mute", UnitScript::NeverAnswer());
    auto bad = client.CreateRewardedAd("bad");
    auto mute = client.CreateBannerView("mute", AdSize::Banner, AdPosition::Bottom);
    AdError seen;
    bad->OnAdFailedToLoad.Subscribe([&](const AdError& e) { seen = e; });
    events.Watch(*mute, "b");
    bad->LoadAd({});
    mute->LoadAd({});
    // The scripted failure is due in frame 2, so sixty seconds leave ample room for an answer that
    // should not come. The empty pending count then shows that the mute load leaves no work
    // waiting in the worker.
    clock.Seconds(60);
    EXPECT_EQ(seen.code, AdErrorCode::NetworkError);
    EXPECT_EQ(seen.message, "Network error");
    EXPECT_EQ(seen.ToString(), "Code: 2, Message: Network error, Domain: lrnet.ads");
    EXPECT_FALSE(bad->IsLoaded());
    EXPECT_TRUE(events.Names().empty());
    EXPECT_EQ(client.Worker().PendingCount(), 0u);
}

TEST_F(FakeClientTest, RecordsRequestsWithTheirExtras) {
    auto ad = client.CreateInterstitialAd("unit");
    // Before the first load there is no request to return, so the result tests as false. Requests
    // are recorded by LoadAd itself: no frame passes anywhere in this test.
    EXPECT_FALSE(client.LastRequest("unit"));
    ad->LoadAd(AdRequest().AddExtra("npa", "1"));
    ASSERT_TRUE(client.LastRequest("unit"));
    EXPECT_EQ(client.LastRequest("unit")->Extra("npa"), "1");
    ad->LoadAd({});
    // The record holds only the latest request, so the plain second load hides the first one's
    // "npa", while the load count still includes both.
    EXPECT_FALSE(client.LastRequest("unit")->HasExtra("npa"));
    EXPECT_EQ(client.LoadCount("unit"), 2);
}

TEST_F(FakeClientTest, NewerLoadReplacesAnUnansweredOne) {
    client.Script("unit", UnitScript::FillAfter(5));
    auto ad = client.CreateInterstitialAd("unit");
    events.Watch(*ad, "i");
    ad->LoadAd({});
    clock.Frame(3);
    ad->LoadAd({});
    // The first load would have answered in frame 5. The second is made after frame 3 and is due
    // in frame 8, so these four frames (4 to 7) run past the old due time and must stay silent.
    // The frame after them brings exactly one "loaded".
    clock.Frame(4);
    EXPECT_TRUE(events.Names().empty());
    clock.Frame();
    EXPECT_EQ(events.Names(), Names{"i:loaded"});
}

TEST_F(FakeClientTest, InterstitialShowsInTheOverlayUntilClosed) {
    auto ad = LoadedInterstitial("unit");
    ad->Show();
    ASSERT_TRUE(client.Overlay().IsShowingFullScreen());
    EXPECT_EQ(client.Overlay().Current()->adUnitId, "unit");
    // Showing uses the ad up at once: it stops being loaded before any frame has passed. The
    // events it causes are looked at only after the next frame, because they are delivered on the
    // client thread.
    EXPECT_FALSE(ad->IsLoaded());
    clock.Frame();
    EXPECT_EQ(events.Names(), (Names{"i:opening", "i:impression", "i:paid"}));
    clock.Seconds(10);
    client.Overlay().PressClose();
    EXPECT_FALSE(client.Overlay().IsShowingFullScreen());
    clock.Frame();
    EXPECT_EQ(events.Names().back(), "i:closed");
    EXPECT_EQ(events.OnMainThread(), 0);
}

TEST_F(FakeClientTest, RewardComesAfterTheCountDownAndBeforeTheClose) {
    auto ad = client.CreateRewardedAd("r");
    events.Watch(*ad, "r");
    ad->LoadAd({});
    clock.Frame();
    ad->Show();
    // The countdown lasts five seconds. At 4.9 s about 0.1 s is left, which the caption rounds up
    // to 1, and the further 0.2 s reach 5.1 s, just past the end, where the reward is due.
    clock.Seconds(4.9);
    EXPECT_EQ(client.Overlay().Caption(), "r\nReward in 1");
    EXPECT_EQ(events.Count("r:reward"), 0);
    clock.Seconds(0.2);
    EXPECT_EQ(events.Names().back(), "r:reward");
    EXPECT_EQ(client.Overlay().Caption(), "r\nReward earned");
    client.Overlay().PressClose();
    clock.Frame();
    EXPECT_EQ(events.Names(),
              (Names{"r:loaded", "r:opening", "r:impression", "r:paid", "r:reward", "r:closed"}));
}

TEST_F(FakeClientTest, RewardedClosedEarlyEarnsNothing) {
    auto ad = client.CreateRewardedAd("r");
    events.Watch(*ad, "r");
    ad->LoadAd({});
    clock.Frame();
    ad->Show();
    clock.Seconds(2);
    client.Overlay().PressClose();
    // Two seconds of showing plus these ten go well past the five-second countdown, so a countdown
    // that kept running after the close would be caught here as a reward.
    clock.Seconds(10);
    EXPECT_EQ(events.Names().back(), "r:closed");
    EXPECT_EQ(events.Count("r:reward"), 0);
}

TEST_F(FakeClientTest, ShowFailures) {
    // The load itself succeeds within one frame, as LoadedInterstitial needs. Only the later Show
    // fails, with code 0.
    client.Script("broken", UnitScript::FillAfter(1).FailToShow(0, "Internal error"));
    auto broken = LoadedInterstitial("broken");
    auto first = LoadedInterstitial("a");
    auto second = LoadedInterstitial("b");
    auto notLoaded = client.CreateInterstitialAd("unit");
    events.Watch(*notLoaded, "n");

    notLoaded->Show();
    broken->Show();
    EXPECT_FALSE(client.Overlay().IsShowingFullScreen());
    EXPECT_FALSE(broken->IsLoaded());  // a failed show spends the ad
    first->Show();
    second->Show();  // the screen is taken
    // Being refused because another ad holds the screen does not spend this ad, unlike the failed
    // show of `broken` above, so it can be shown later.
    EXPECT_TRUE(second->IsLoaded());
    clock.Frame();
    Names names = events.Names();
    // Six events: one failure for `notLoaded`, one for `broken`, then opening, impression and paid
    // for `first`, and last the refusal of `second`. Their order follows the order of the Show
    // calls.
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "n:showfailed:4");
    EXPECT_EQ(names[1], "i:showfailed:0");
    EXPECT_EQ(names[2], "i:opening");
    EXPECT_EQ(names[5], "i:showfailed:5");
}

TEST_F(FakeClientTest, DestroyedObjectsFireNothing) {
    client.Script("unit", UnitScript::FillAfter(2));
    auto ad = client.CreateInterstitialAd("unit");
    events.Watch(*ad, "i");
    ad->LoadAd({});
    ad->Destroy();
    // The fill was due in frame 2, so five frames prove that destroying the ad cancelled the
    // pending answer and did not merely delay it.
    clock.Frame(5);
    EXPECT_TRUE(events.Names().empty());

    auto shown = LoadedInterstitial("other");
    shown->Show();
    // No frame runs between Show and Destroy. The ad leaves the overlay at once, and even the
    // opening events its Show would have brought are never heard.
    shown->Destroy();
    EXPECT_FALSE(client.Overlay().IsShowingFullScreen());
    clock.Frame(2);
    EXPECT_TRUE(events.Names().empty());
}

TEST_F(FakeClientTest, BannerShowsWhenLoadedAndPaysOnceItWasOnScreen) {
    auto view = client.CreateBannerView("b", AdSize::Banner, AdPosition::Bottom);
    events.Watch(*view, "b");
    view->LoadAd({});
    EXPECT_TRUE(client.Overlay().VisibleBanners(1280, 720).empty());
    clock.Frame();
    ASSERT_EQ(client.Overlay().VisibleBanners(1280, 720).size(), 1u);
    view->Hide();  // hidden in the frame it loaded: it has not been seen
    clock.Frame(3);
    EXPECT_EQ(events.Names(), Names{"b:loaded"});
    EXPECT_TRUE(client.Overlay().VisibleBanners(1280, 720).empty());
    view->Show();
    // Showing the banner again needs no new load. Three frames on screen bring a single "paid", so
    // the payment belongs to the loaded ad and not to each frame.
    clock.Frame(3);
    EXPECT_EQ(events.Names(), (Names{"b:loaded", "b:paid"}));

    auto strip = client.Overlay().VisibleBanners(1280, 720).at(0);
    // Tap takes the point and the screen size together, so the size must match the one the strip
    // was computed for.
    EXPECT_TRUE(client.Overlay().Tap(strip.pixels.center().x, strip.pixels.center().y, 1280, 720));
    clock.Frame();
    EXPECT_EQ(events.Names().back(), "b:opening");
    // No one presses close here: the page opened by a banner tap ends by itself, within 1.1
    // seconds.
    clock.Seconds(1.1);
    EXPECT_EQ(events.Names().back(), "b:closed");

    view->Destroy();
    EXPECT_TRUE(client.Overlay().VisibleBanners(1280, 720).empty());
}

TEST_F(FakeClientTest, EmitFiresAnyEventOfTheLatestObject) {
    auto ad = client.CreateRewardedAd("r");
    events.Watch(*ad, "r");
    // Emit needs only an existing object, not a loaded or shown ad, and it keeps the order of the
    // calls, so even a close before its reward can be played. For an identifier with no object it
    // returns false.
    EXPECT_TRUE(client.Emit("r", AdEventKind::Closed));
    EXPECT_TRUE(client.Emit("r", AdEventKind::Reward));
    EXPECT_FALSE(client.Emit("nobody", AdEventKind::Loaded));
    clock.Frame();
    EXPECT_EQ(events.Names(), (Names{"r:closed", "r:reward"}));
}

TEST_F(FakeClientTest, InitializeCompletesOnTheClientThread) {
    bool done = false;
    bool onWorker = false;
    client.Initialize([&](const InitializationStatus& s) {
        done = true;
        onWorker = client.Worker().IsWorkerThread();
        EXPECT_EQ(s.adapters.at("lrnet").state, AdapterStatus::State::Ready);
    });
    EXPECT_FALSE(done);
    clock.Frame();
    // This check also guards the expectation inside the callback, which would pass unnoticed if
    // the callback never ran.
    EXPECT_TRUE(done);
    EXPECT_TRUE(onWorker);

    FakeAdClient silent;
    silent.InitializeAfter(std::nullopt);
    bool answered = false;
    silent.Initialize([&](const InitializationStatus&) { answered = true; });
    FrameClock(silent).Seconds(60);
    EXPECT_FALSE(answered);
}

TEST(AdOverlayLayout, BannerPlacesAndCloseButton) {
    struct Case {
        AdSize size;
        AdPosition position;
        // Pixels as x, y, width, height from the top-left corner. At scale 2 a 320 x 50 dp banner
        // is 640 x 100, so centred it starts at (1280 - 640) / 2 = 320, and at the bottom at 720 -
        // 100 = 620. The smart banner takes the full width.
        engine::Rect expected;
    };
    // 1280 x 720: dp scale 2.
    const Case cases[] = {
        {AdSize::Banner, AdPosition::Bottom, {320, 620, 640, 100}},
        {AdSize::Banner, AdPosition::Top, {320, 0, 640, 100}},
        {AdSize::MediumRectangle, AdPosition::Center, {340, 110, 600, 500}},
        {AdSize::Banner, AdPosition::TopLeft, {0, 0, 640, 100}},
        {AdSize::Banner, AdPosition::BottomRight, {640, 620, 640, 100}},
        {AdSize::SmartBanner, AdPosition::Bottom, {0, 620, 1280, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdOverlay::BannerRect(c.size, c.position, 1280, 720), c.expected)
            << ToString(c.position);
    }
    engine::Rect close = AdOverlay::CloseButtonRect(1280, 720);
    EXPECT_EQ(close.xMax(), 1280 - 24);
    EXPECT_EQ(close.y, 24);
}

}  // namespace
