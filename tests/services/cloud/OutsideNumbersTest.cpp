// Numbers read from outside (the settings file, the stored values) are checked before any
// arithmetic: the fixtures hold values that once overflowed a multiply or a clock addition.
#include <gtest/gtest.h>

#include <chrono>

#include "CloudTestSupport.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "services/cloud/RemoteConfigClient.h"

namespace cloud {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kFixtures =
    std::filesystem::path(LR_SOURCE_DIR) / "tests/services/cloud/fixtures";

std::string Fixture(const char* name) {
    return engine::files::ReadBounded(kFixtures / name, 4096).value_or("");
}

TEST(OutsideNumbersTest, SettingsOutOfRangeAreRefusedAndTheDefaultsKept) {
    engine::LogCapture log;
    const CloudSettings defaults;
    const CloudSettings s = CloudSettings::Parse(Fixture("settings-out-of-range.json"), "x.json");
    EXPECT_EQ(s.source, CloudSettings::Source::File);
    EXPECT_EQ(s.minimumFetchInterval, defaults.minimumFetchInterval);
    EXPECT_EQ(s.throttleDuration, defaults.throttleDuration);
    EXPECT_EQ(s.connectTimeout, defaults.connectTimeout);
    EXPECT_EQ(s.requestTimeout, defaults.requestTimeout);
    EXPECT_EQ(s.batchSize, defaults.batchSize);
    EXPECT_EQ(s.flushInterval, defaults.flushInterval);
    EXPECT_EQ(s.queueRotateBytes, defaults.queueRotateBytes);
    for (const char* key :
         {"minimumFetchIntervalSeconds", "throttleSeconds", "connectTimeoutMs", "requestTimeoutMs",
          "batchSize", "flushIntervalMs", "queueRotateBytes"}) {
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\" is not a whole number", key))) << key;
    }
    // In range, whole numbers written as floats are taken.
    const CloudSettings ok = CloudSettings::Parse(
        R"({"cloud": {"minimumFetchIntervalSeconds": 3600.0, "batchSize": 7}})", "y.json");
    EXPECT_EQ(ok.minimumFetchInterval, 1h);
    EXPECT_EQ(ok.batchSize, 7u);
}

TEST(OutsideNumbersTest, StoredTimesOutOfRangeStartFromTheEpochAndFetchingStillWorks) {
    engine::MainThread::SetMainThread();
    engine::MainThread::Clear();
    engine::LogCapture log;
    devserver::DevServer server;
    ASSERT_GT(server.Start(), 0);
    cloudtest::ScratchDir dir;
    CloudSettings settings = cloudtest::SettingsFor(server, dir.path());
    // The largest interval the parser accepts must not overflow the throttle arithmetic.
    settings.minimumFetchInterval =
        CloudSettings::Parse(R"({"cloud": {"minimumFetchIntervalSeconds": 31622400}})", "z.json")
            .minimumFetchInterval;
    ASSERT_GT(settings.minimumFetchInterval, 24h);
    ASSERT_FALSE(engine::files::WriteAtomically(dir.path() / "remoteconfig.json",
                                                Fixture("remoteconfig-times-out-of-range.json")));
    RemoteConfigClient client(settings);
    EXPECT_EQ(client.GetValue("Key"), "kept");
    EXPECT_EQ(client.Info().fetchTime, WallClock::time_point{});
    EXPECT_TRUE(log.Contains("\"fetchTime\" is not a whole number"));
    EXPECT_TRUE(log.Contains("\"lastAttempt\" is not a whole number"));
    // A fetch, one answered from the cache with the longest age there is, one refused by the
    // interval: none may overflow the clock.
    for (std::chrono::seconds expiration : {0s, std::chrono::seconds::max(), 0s}) {
        std::optional<TaskStatus> status;
        client.FetchAsync(expiration, [&status](TaskStatus t) { status = t; });
        ASSERT_TRUE(cloudtest::PumpUntil([&] { return status.has_value(); }));
    }
    EXPECT_EQ(server.RequestCount(devserver::DevServer::kConfigRoute), 1u);
    EXPECT_GT(client.Info().throttledEndTime, WallClock::now() + 24h);
    server.Stop();
    engine::MainThread::Clear();
}

}  // namespace
}  // namespace cloud
