// The simulated network: configured fill rates, latencies and errors, test identifiers that
// always fill, answers repeated exactly for a seed, and the configuration file's defaults.
#include <gtest/gtest.h>

#include <memory>

#include "AdClientTestUtil.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/adnet/AdClientPump.h"
#include "services/adnet/SimulatedAdClient.h"

using namespace adnet;
using adnettest::FrameClock;

namespace {

// The profiles are chosen to make outcomes certain where a test needs it: equal latency bounds fix
// the test unit's delay at 0.5 s, "never" has a single possible error, and "flaky" fills each time
// but fails each show. Only the default unit leaves both outcome and delay to the seed.
constexpr const char* kConfig = R"({
  "seed": 42,
  "testAdUnits": { "interstitial": "test/inter", "latencySeconds": [0.5, 0.5] },
  "defaultUnit": { "fillRate": 0.5, "latencySeconds": [1.0, 2.0],
                   "loadErrors": [ { "code": 3, "message": "No fill", "weight": 1 },
                                   { "code": 2, "message": "Network error", "weight": 1 } ] },
  "adUnits": {
    "never": { "fillRate": 0.0, "loadErrors": [ { "code": 2, "message": "Network error" } ] },
    "flaky": { "fillRate": 1.0, "showFailureRate": 1.0,
               "showError": { "code": 0, "message": "Internal error" } }
  }
})";

// An answer with `filled` false and `code` -1 means nothing has come yet. Equality compares `at`
// exactly, with no tolerance, so two runs match only if their timing is identical too.
struct Answer {
    bool filled = false;
    int code = -1;
    double at = -1.0;  ///< clock of the tick it fired in
    bool operator==(const Answer&) const = default;
};

// Loads `id` once on a fresh object and ticks until it answers (at most 10 s).
Answer LoadOnce(AdClient& client, FrameClock& clock, const std::string& id) {
    auto ad = client.CreateInterstitialAd(id);
    // The callbacks share ownership of the answer, so it stays valid for as long as a subscription
    // exists, even if the wait below gives up first.
    auto answer = std::make_shared<Answer>();
    ad->OnAdLoaded.Subscribe([answer] { answer->filled = true; });
    ad->OnAdFailedToLoad.Subscribe([answer](const AdError& e) { answer->code = e.code; });
    double start = clock.now();
    ad->LoadAd({});
    // A negative code stands for "no failure so far", so this wait relies on load errors having
    // codes of zero or more.
    while (!answer->filled && answer->code < 0 && clock.now() < start + 10.0) {
        clock.Frame();
    }
    Answer a = *answer;
    // The time is stored relative to this load, not as the clock's absolute value, so loads made
    // later in a run can be held against the same latency range.
    a.at = clock.now() - start;
    return a;
}

std::vector<Answer> LoadMany(const AdNetworkConfig& config, const std::string& id, int loads) {
    // A new client and clock for each call restart the sequence from the configured seed. The
    // loads then run one after another on that client, so each later answer depends on those
    // before it.
    SimulatedAdClient client(config);
    FrameClock clock(client);
    std::vector<Answer> answers;
    for (int i = 0; i < loads; ++i) {
        answers.push_back(LoadOnce(client, clock, id));
    }
    return answers;
}

TEST(SimulatedAdClient, SameSeedSameAnswersAndLatencyWithinRange) {
    AdNetworkConfig config = AdNetworkConfig::Parse(kConfig, "test");
    std::vector<Answer> a = LoadMany(config, "some/unit", 30);
    EXPECT_EQ(a, LoadMany(config, "some/unit", 30));
    int filled = 0;
    for (const Answer& x : a) {
        filled += x.filled;
        EXPECT_GE(x.at, 1.0 - 1e-9);
        // An answer is seen in the first tick at or after its due time, so it may appear up to one
        // frame (1/60 s) late. The 1e-9 absorbs rounding in the summed clock.
        EXPECT_LE(x.at, 2.0 + 1.0 / 60.0 + 1e-9);
        EXPECT_TRUE(x.filled || x.code == 3 || x.code == 2);
    }
    // The bounds are wide, but the seed is fixed, so the count does not change between runs of the
    // test.
    EXPECT_GT(filled, 5);  // half of 30, give or take
    EXPECT_LT(filled, 25);
    config.seed = 43;
    EXPECT_NE(a, LoadMany(config, "some/unit", 30));
}

TEST(SimulatedAdClient, TestUnitsAlwaysFillForTheirFormatOnly) {
    AdNetworkConfig config = AdNetworkConfig::Parse(kConfig, "test");
    for (const Answer& x : LoadMany(config, "test/inter", 10)) {
        EXPECT_TRUE(x.filled);
        EXPECT_NEAR(x.at, 0.5, 1.0 / 60.0 + 1e-9);
    }
    SimulatedAdClient client(config);
    FrameClock clock(client);
    // The identifier is the interstitial's test unit. Asked for as a banner it gets neither the
    // guaranteed fill nor a random outcome, but an invalid-request error.
    auto banner = client.CreateBannerView("test/inter", AdSize::Banner, AdPosition::Top);
    int code = -1;
    banner->OnAdFailedToLoad.Subscribe([&](const AdError& e) { code = e.code; });
    banner->LoadAd({});
    clock.Seconds(3);
    EXPECT_EQ(code, AdErrorCode::InvalidRequest);
}

TEST(SimulatedAdClient, PerUnitProfilesAndShowFailures) {
    AdNetworkConfig config = AdNetworkConfig::Parse(kConfig, "test");
    for (const Answer& x : LoadMany(config, "never", 5)) {
        EXPECT_EQ(x.code, AdErrorCode::NetworkError);
    }
    SimulatedAdClient client(config);
    FrameClock clock(client);
    auto ad = client.CreateInterstitialAd("flaky");
    AdError shown;
    ad->OnAdFailedToShow.Subscribe([&](const AdError& e) { shown = e; });
    ad->LoadAd({});
    // The fill rate of 1.0 makes the load succeed, so the test gets as far as Show, where the
    // failure rate of 1.0 decides the outcome. The error arrives with the next frame.
    clock.Seconds(3);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    clock.Frame();
    EXPECT_EQ(shown.message, "Internal error");
    EXPECT_FALSE(client.Overlay().IsShowingFullScreen());
}

TEST(SimulatedAdClient, BrokenOrMissingConfigurationGivesDefaults) {
    engine::LogCapture log;
    AdNetworkConfig broken = AdNetworkConfig::Parse("{ not json", "adnetwork.json");
    EXPECT_TRUE(log.Contains("adnetwork.json is not a JSON object"));
    EXPECT_EQ(broken.defaultProfile.loadErrors.at(0).error.message, "No fill");
    // Each bad value falls back on its own: the text given as a fill rate becomes 1.0, and a
    // latency list with one number is refused as a whole. Both are logged from a single parse.
    AdNetworkConfig wrong = AdNetworkConfig::Parse(
        R"({"defaultUnit": {"fillRate": "high", "latencySeconds": [3]}})", "x.json");
    EXPECT_TRUE(log.Contains("\"fillRate\" is not a number"));
    EXPECT_TRUE(log.Contains("\"latencySeconds\" is not [min, max]"));
    EXPECT_EQ(wrong.defaultProfile.fillRate, 1.0);
    // An unreadable file is logged and yields a usable configuration, with the built-in test units
    // in place.
    AdNetworkConfig missing = AdNetworkConfig::Load("/nonexistent/adnetwork.json");
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/adnetwork.json"));
    EXPECT_EQ(missing.testUnits.at(AdFormat::Rewarded), TestAdUnits::Rewarded);
}

TEST(SimulatedAdClient, NumbersOutOfRangeAreRefusedAndTheDefaultsKept) {
    engine::LogCapture log;
    const auto text = engine::files::ReadBounded(
        std::string(LR_SOURCE_DIR) + "/tests/services/adnet/fixtures/adnetwork-out-of-range.json",
        4096);
    // This has to be fatal, since `text` is dereferenced below.
    ASSERT_TRUE(text);
    // The expected values come from parsing an empty object and are not written out here, so the
    // test still holds when a default changes.
    const AdNetworkConfig defaults = AdNetworkConfig::Parse("{}", "defaults");
    const AdNetworkConfig c = AdNetworkConfig::Parse(*text, "big.json");
    EXPECT_EQ(c.initializeLatency, defaults.initializeLatency);
    const AdUnitProfile& big = c.units.at("big");
    EXPECT_EQ(big.paidValueMicros, defaults.defaultProfile.paidValueMicros);
    EXPECT_EQ(big.maxLatency, defaults.defaultProfile.maxLatency);
    ASSERT_EQ(big.loadErrors.size(), 1u);
    EXPECT_EQ(big.loadErrors[0].error.code, AdErrorCode::NoFill);
    EXPECT_EQ(big.showError.code, defaults.defaultProfile.showError.code);
    // Only the start of the message is matched, so its closing words may differ from key to key.
    for (const char* key : {"initializeLatencySeconds", "paidValueMicros", "code"}) {
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\" is not a", key))) << key;
    }
    EXPECT_TRUE(log.Contains("\"latencySeconds\" is not [min, max]"));
}

TEST(SimulatedAdClient, ShippedConfigurationParses) {
    engine::LogCapture log;
    engine::World world;
    AdNetworkConfig c =
        AdNetworkConfig::Load(world.assetsDir() + "/StreamingAssets/adnetwork.json");
    // The capture starts before the world is built, so a message logged by either the world or the
    // parser fails the test.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(c.testUnits.at(AdFormat::Banner), TestAdUnits::Banner);
    EXPECT_EQ(c.overlay.rewardCountdownSeconds, 5.0);
    EXPECT_FALSE(c.units.empty());
}

TEST(SimulatedAdClient, PumpFeedsTheWorldsSimulatedRealTime) {
    engine::World world;
    AdNetworkConfig config = AdNetworkConfig::Parse(kConfig, "test");
    auto client = std::make_shared<SimulatedAdClient>(config);
    AdClientPump pump(world, client);
    EXPECT_EQ(world.GetService<AdClientPump>(), &pump);
    auto ad = client->CreateInterstitialAd("test/inter");
    ad->LoadAd({});
    world.time().timeScale = 0.0f;  // a paused game still gets its ads
    // The test unit answers after 0.5 s: at 0.45 s it is still too early, and at 0.55 s it is due
    // even allowing for one frame of delay. With the time scale at zero, only real time can have
    // brought it there.
    world.RunSeconds(0.45);
    EXPECT_FALSE(ad->IsLoaded());
    world.RunSeconds(0.1);
    EXPECT_TRUE(ad->IsLoaded());
}

}  // namespace
