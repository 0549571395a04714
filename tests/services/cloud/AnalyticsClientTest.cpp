/*
 * Exercises an analytics client that writes each event to a queue on disk and posts the queue in
 * batches to a collector, played here by a local development server. Events leave the queue only
 * when the collector has accepted them, so the tests compare what the server received with what
 * the files still hold. Server faults and changed settings are put in place before a client is
 * built. A second client on the same directory plays the next run of the program. The last test
 * drives the queue directly, through open, append, next and acknowledge.
 */
#include "services/cloud/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "CloudTestSupport.h"
#include "engine/core/Log.h"

namespace cloud {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const nlohmann::json& e : events) {
        names.push_back(e.value("name", ""));
    }
    return names;
}

std::vector<std::string> NamesInFile(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object and is skipped.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object()) {
            names.push_back(e.value("name", ""));
        }
    }
    return names;
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running. The server must be up before the
        // settings are made from it.
        ASSERT_GT(server_.Start(), 0);
        settings_ = cloudtest::SettingsFor(server_, dir_.path());
    }

    // Destruction runs in reverse, so the server goes before the directory. The clients are locals
    // of the tests and are gone before both.
    cloudtest::ScratchDir dir_;
    devserver::DevServer server_;
    CloudSettings settings_;
    engine::LogCapture log_;
};

TEST_F(AnalyticsClientTest, ABatchLeavesTheQueueOnlyOnceTheCollectorTookIt) {
    // The fault is set before the client exists, so no early upload can slip through and empty the
    // queue.
    server_.SetFault(devserver::DevServer::kCollectRoute, {.status = 503});
    AnalyticsClient client(settings_);
    ASSERT_TRUE(client.uploading());
    client.LogEvent("InitSDK");
    client.LogEvent("InitSDK_InitAppConfig");
    // Switching collection off discards events rather than holding them back: the one logged
    // meanwhile does not turn up after collection is on again.
    client.SetCollectionEnabled(false);
    client.LogEvent("dropped while collection is off");
    client.SetCollectionEnabled(true);
    client.LogEvent("AD_Banner_RequestAd");

    EXPECT_FALSE(client.Flush(5s));
    EXPECT_TRUE(server_.CollectedEvents().empty());
    EXPECT_GT(client.PendingBytes(), 0u);

    server_.ClearFaults();
    EXPECT_TRUE(client.Flush(5s));
    EXPECT_EQ(
        Names(server_.CollectedEvents()),
        (std::vector<std::string>{"InitSDK", "InitSDK_InitAppConfig", "AD_Banner_RequestAd"}));
    EXPECT_EQ(client.PendingBytes(), 0u);
    // Acknowledged events are also removed from the file itself, which remains in place but empty.
    EXPECT_EQ(std::filesystem::file_size(client.queue().livePath()), 0u);
}

TEST_F(AnalyticsClientTest, ShuttingDownAbortsAHangingPostAndTheNextRunSendsItsEvents) {
    server_.SetFault(devserver::DevServer::kCollectRoute, {.delay = 30s});
    settings_.requestTimeout = 60s;
    const auto started = std::chrono::steady_clock::now();
    {
        AnalyticsClient client(settings_);
        client.LogEvent("stuck");
        // Waiting until the post has reached the server makes sure that the client is destroyed
        // with a request in flight, which is the case under test.
        ASSERT_TRUE(cloudtest::PumpUntil(
            [&] { return server_.RequestCount(devserver::DevServer::kCollectRoute) > 0; }));
    }
    // Neither the answer (30 s away) nor the time-out (60 s) was waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    server_.ClearFaults();
    AnalyticsClient next(settings_);
    EXPECT_TRUE(next.Flush(5s));
    EXPECT_EQ(Names(server_.CollectedEvents()), (std::vector<std::string>{"stuck"}));
}

TEST_F(AnalyticsClientTest, ALongNameIsCutBeforeACharacterNotInsideIt) {
    settings_.collectorUrl.clear();
    AnalyticsClient client(settings_);
    // 255 bytes, then a two-byte character across the 256-byte cap.
    client.LogEvent(std::string(255, 'n') + "é tail");
    // A cut at 256 bytes would keep the first half of the two-byte character, so the name has to
    // end at 255. With no collector set, the event stays in the file, where it can be read back.
    const std::vector<std::string> names = NamesInFile(client.queue().livePath());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], std::string(255, 'n'));
}

TEST_F(AnalyticsClientTest, EventsLoggedOfflineAreSentOnceAfterARestart) {
    server_.SetFault(devserver::DevServer::kCollectRoute, {.status = 503});
    // Four events in batches of two make two posts, "a" and "b", then "c" and "d". The batches
    // refused in the offline run are not in the server's count.
    settings_.batchSize = 2;
    {
        AnalyticsClient offline(settings_);
        for (const char* name : {"a", "b", "c"}) {
            offline.LogEvent(name);
        }
        EXPECT_FALSE(offline.Flush(5s));
    }
    server_.ClearFaults();
    AnalyticsClient online(settings_);
    online.LogEvent("d");
    EXPECT_TRUE(online.Flush(5s));
    EXPECT_EQ(Names(server_.CollectedEvents()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(server_.BatchCount(), 2u);
}

TEST_F(AnalyticsClientTest, WithoutACollectorTheQueueIsTheRecordAndRotatesAtItsCap) {
    settings_.collectorUrl.clear();
    settings_.queueRotateBytes = 1024;
    AnalyticsClient client(settings_);
    EXPECT_FALSE(client.uploading());
    for (int i = 0; i < 30; ++i) {
        // "Event_" is six characters long, so the last check reads the number from position 6. The
        // last number in the rotated file plus one must be the first in the live file, which shows
        // that no event is lost or doubled at the rotation.
        client.LogEvent("Event_" + std::to_string(i));
    }
    const std::vector<std::string> rotated = NamesInFile(client.queue().rotatedPath());
    const std::vector<std::string> live = NamesInFile(client.queue().livePath());
    ASSERT_FALSE(rotated.empty());
    EXPECT_LE(std::filesystem::file_size(client.queue().rotatedPath()), 1024u + 200u);
    EXPECT_EQ(live.back(), "Event_29");
    // The two files hold the latest events in order, the older ones in the rotated file.
    EXPECT_EQ(std::stoi(rotated.back().substr(6)) + 1, std::stoi(live.front().substr(6)));
}

TEST(EventQueueTest, ALineTornByACrashIsSkippedAndTheRestIsKept) {
    cloudtest::ScratchDir dir;
    engine::LogCapture log;
    {
        std::ofstream out(dir.path() / "events.jsonl", std::ios::binary);
        out << R"({"name":"kept"})"
            << "\n"
            << R"({"name":"tor)";
    }
    EventQueue queue(dir.path(), 1 << 20, true);
    ASSERT_TRUE(queue.Open());
    // The torn line has no line end. The new event must still start on a line of its own, or it
    // would be joined to the fragment and skipped with it.
    ASSERT_TRUE(queue.Append(R"({"name":"after"})"));
    std::optional<EventQueue::Batch> batch = queue.Next(10, 1 << 16);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->lines,
              (std::vector<std::string>{R"({"name":"kept"})", R"({"name":"after"})"}));
    EXPECT_TRUE(log.Contains("skipped 1 malformed"));
    // Acknowledging the batch also clears the skipped fragment, so no bytes remain pending and the
    // next call finds nothing.
    queue.Acknowledge(*batch);
    EXPECT_EQ(queue.PendingBytes(), 0u);
    EXPECT_FALSE(queue.Next(10, 1 << 16));
}

}  // namespace
}  // namespace cloud
