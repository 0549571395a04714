/*
 * Exercises fetching, activating, throttling and storing of remote values against a development
 * server running in the test. The fixture starts the server, points the settings at it and turns
 * the asynchronous calls into blocking ones by pumping main-thread work. A fetched value becomes
 * readable only after activation, so the tests fetch, activate and then read. Clients built one
 * after another on the same data folder stand for restarts of the program, while a new folder
 * gives a client without history.
 */
#include "services/cloud/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "CloudTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"

namespace cloud {
namespace {

using cloudtest::PumpUntil;
using namespace std::chrono_literals;

// The server has to be started before the settings are built, since their URLs come from it. A
// failed start is fatal in SetUp, so the test body is then skipped.
class RemoteConfigClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::SetMainThread();
        engine::MainThread::Clear();
        ASSERT_GT(server_.Start(), 0);
        settings_ = cloudtest::SettingsFor(server_, dir_.path());
    }
    void TearDown() override {
        server_.Stop();
        engine::MainThread::Clear();
    }

    // Passes an expiration of 0s so that no cached answer is young enough to satisfy the fetch: it
    // goes to the server or is refused. After a timeout the result is an empty optional, which
    // equals no TaskStatus.
    static std::optional<TaskStatus> Fetch(RemoteConfigClient& client) {
        std::optional<TaskStatus> status;
        client.FetchAsync(0s, [&status](TaskStatus s) { status = s; });
        EXPECT_FALSE(status.has_value()) << "the callback must never run inside FetchAsync";
        EXPECT_TRUE(PumpUntil([&] { return status.has_value(); }));
        return status;
    }
    // Waits only for the callback and ignores its bool, so it also serves after a failed fetch,
    // when there is nothing new to activate.
    static void Activate(RemoteConfigClient& client) {
        bool done = false;
        client.ActivateAsync([&done](bool) { done = true; });
        EXPECT_TRUE(PumpUntil([&] { return done; }));
    }

    cloudtest::ScratchDir dir_;
    devserver::DevServer server_;
    CloudSettings settings_;
    engine::LogCapture log_;
};

// One server condition and what the client must report for it. A successful fetch is expected to
// carry the reason Invalid, as there is no failure to describe.
struct FetchCase {
    const char* name;
    std::function<void(devserver::DevServer&)> setUp;
    TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
};

TEST_F(RemoteConfigClientTest, FetchOutcomesFollowTheServer) {
    const FetchCase cases[] = {
        {"success",
         [](devserver::DevServer& s) {
             s.SetRemoteConfig(R"({"Key":"v1","SelfGamesConfig":"<xml/>","n":3})");
         },
         TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid},
        {"throttled",
         [](devserver::DevServer& s) {
             s.SetFault(devserver::DevServer::kConfigRoute, {.throttle = true});
         },
         TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {"server error",
         [](devserver::DevServer& s) {
             s.SetFault(devserver::DevServer::kConfigRoute, {.status = 500});
         },
         TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"not JSON", [](devserver::DevServer& s) { s.SetRemoteConfig("<html>oops</html>"); },
         TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"not an object", [](devserver::DevServer& s) { s.SetRemoteConfig("[1,2]"); },
         TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"over 1 MiB",
         [](devserver::DevServer& s) {
             // The wrapping adds 6 bytes before and 2 after the filler, so the document is valid
             // JSON that exceeds the limit by 8 bytes. Only its size can make the fetch fail.
             s.SetRemoteConfig("{\"k\":\"" +
                               std::string(RemoteConfigClient::kMaxDocumentBytes, 'x') + "\"}");
         },
         TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"server down", [](devserver::DevServer& s) { s.Stop(); }, TaskStatus::Faulted,
         LastFetchStatus::Failure, FetchFailureReason::Error},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps a stored throttle or stored values from deciding the next case's
        // outcome.
        cloudtest::ScratchDir dir;
        settings_.dataDir = dir.path();
        // The server is shared by the cases, so faults and document are reset first; setUp runs
        // afterwards and overrides just what its case needs.
        server_.ClearFaults();
        server_.SetRemoteConfig("{}");
        c.setUp(server_);
        RemoteConfigClient client(settings_);
        EXPECT_EQ(Fetch(client), c.task);
        const ConfigInfo info = client.Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            EXPECT_GT(info.throttledEndTime, WallClock::now());
        }
        // Fetched values count only once activated; non-string values are left out.
        EXPECT_EQ(client.GetValue("Key"), "");
        Activate(client);
        EXPECT_EQ(client.GetValue("Key"), c.status == LastFetchStatus::Success ? "v1" : "");
        EXPECT_EQ(client.GetValue("n"), "");
        // The "server down" case leaves the server stopped. Starting it again may change its
        // address, so the settings are rebuilt as well.
        if (!server_.running()) {
            ASSERT_GT(server_.Start(), 0);
            settings_ = cloudtest::SettingsFor(server_, dir_.path());
        }
    }
}

TEST_F(RemoteConfigClientTest, ThrottlingHoldsBackLaterFetchesWithoutAskingTheServer) {
    {
        server_.SetFault(devserver::DevServer::kConfigRoute, {.throttle = true});
        RemoteConfigClient client(settings_);
        Fetch(client);
        // From here the server would answer normally, so the second failure can come only from the
        // client's own memory of the throttling.
        server_.ClearFaults();
        EXPECT_EQ(Fetch(client), TaskStatus::Faulted);
        EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
        // Still 1: the first fetch reached the server, the second was refused before sending a
        // request.
        EXPECT_EQ(server_.RequestCount(devserver::DevServer::kConfigRoute), 1u);
    }
    // A minimum interval throttles on the client's side, across restarts too.
    cloudtest::ScratchDir dir;
    // The throttled client above used the fixture's folder; a new one keeps its state out of this
    // part.
    settings_.dataDir = dir.path();
    settings_.minimumFetchInterval = std::chrono::hours(1);
    {
        RemoteConfigClient client(settings_);
        EXPECT_EQ(Fetch(client), TaskStatus::Completed);
    }
    // The first client is gone, so this one can know of the earlier fetch only through the shared
    // folder.
    RemoteConfigClient restarted(settings_);
    EXPECT_EQ(Fetch(restarted), TaskStatus::Faulted);
    EXPECT_EQ(restarted.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // One request from the throttled client plus one from the completed fetch; the refused fetch
    // after the restart adds none.
    EXPECT_EQ(server_.RequestCount(devserver::DevServer::kConfigRoute), 2u);
}

TEST_F(RemoteConfigClientTest, ActivatedValuesAreReadByTheNextRunBeforeItActivates) {
    server_.SetRemoteConfig(R"({"Key":"first"})");
    {
        RemoteConfigClient client(settings_);
        Fetch(client);
        Activate(client);
        // Fetched again but not activated: the next run must not see these.
        server_.SetRemoteConfig(R"({"Key":"second"})");
        Fetch(client);
    }
    // Reads without fetching or activating, so "first" has to come from the store.
    RemoteConfigClient next(settings_);
    EXPECT_EQ(next.GetValue("Key"), "first");

    // A damaged store is set aside for an empty start, with a log line.
    std::ofstream(next.storeFile(), std::ios::trunc) << "{\"active\": [";
    // Built once the file holds cut-off JSON; the lookup then gives an empty string instead of
    // "first".
    RemoteConfigClient damaged(settings_);
    EXPECT_EQ(damaged.GetValue("Key"), "");
    EXPECT_TRUE(log_.Contains("stored remote values are damaged"));
}

}  // namespace
}  // namespace cloud
