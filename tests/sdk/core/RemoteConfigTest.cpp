/*
 * Checks the start of the Firebase manager and the reading of remote values. Init() asks the
 * client for the dependency status, and if the services are available it starts analytics, fetches
 * and activates the values, then calls back with the fetch status. GetValue() reads the active
 * values afterwards. The first two tests use the recording client's prepared answers; the last
 * puts a real HTTP client behind it. The analytics names logged along the way show which steps ran
 * and in what order.
 */
#include "sdk/core/RemoteConfig/FireBaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "SdkTestSupport.h"
#include "services/cloud/HttpCloudClient.h"
#include "tools/devserver/DevServer.h"

namespace BriskSDK {
namespace {

using Strings = std::vector<std::string>;
using cloud::LastFetchStatus;

class RemoteConfigTest : public sdktest::SdkFixture {};

// Delivered names are cut to 39 characters.
std::string Cut(std::string name) {
    // Counts bytes, which equals characters for the plain ASCII names used here. Shorter names
    // come back whole.
    return name.substr(0, 39);
}

TEST_F(RemoteConfigTest, AnUnavailableServiceReportsItsStatusAndNeverFetches) {
    // Must be set before Init(), which asks for it.
    client_->answer = cloud::DependencyStatus::UnavailableDisabled;
    bool called = false;
    FireBaseMgr::Instance().Init([&called](LastFetchStatus) { called = true; });
    Frames(3);
    // The two flags differ on purpose: the first says the check has been answered, the second that
    // the services can be used.
    EXPECT_TRUE(FireBaseMgr::Instance().FirebaseInitialized());
    EXPECT_FALSE(FireBaseMgr::Instance().FirebaseInitializedAvailable());
    // The second name is 40 characters long, 21 up to the last underscore and 19 for the status,
    // so it loses its final "d".
    EXPECT_EQ(client_->logged,
              (Strings{"InitSDK_InitFirebase", Cut("InitSDK_InitFirebase_UnavailableDisabled")}));
    EXPECT_TRUE(log_.Contains(
        "Firebase: Could not resolve all Firebase dependencies: UnavailableDisabled"));
    // The callback belongs to the fetch, which does not start here, so the caller hears nothing.
    // Collection also stays off.
    EXPECT_FALSE(called);
    EXPECT_FALSE(client_->collection);
}

struct ValueCase {
    const char* key;
    const char* defaultValue;
    const char* expected;
};

TEST_F(RemoteConfigTest, GetValueGivesTheActiveValueOrTheDefaultAndReportsTheKey) {
    // A value that is present but empty counts as missing, so the default is returned for
    // SelfGamesConfig.
    client_->values = {{"Key", "from remote"}, {"SelfGamesConfig", ""}};
    Answered();
    const ValueCase cases[] = {
        {"Key", "", "from remote"},          {"Key", "unused", "from remote"},
        {"SelfGamesConfig", "", ""},         {"SelfGamesConfig", "fallback", "fallback"},
        {"Unknown", "fallback", "fallback"},
    };
    auto& config = FireBaseMgr::Instance().FireBaseRemoteConfig();
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Keys repeat in the table, so leftovers from the case before could satisfy these checks.
        client_->logged.clear();
        log_.Clear();
        EXPECT_EQ(config.GetValue(c.key, c.defaultValue), c.expected);
        EXPECT_EQ(config.Key(), c.key);
        EXPECT_TRUE(log_.Contains(std::string("Firebase: Fetching Data: ") + c.expected));
        Frames(1);
        EXPECT_EQ(client_->logged,
                  (Strings{"Firebase_GetValue", std::string("Firebase_GetValue_") + c.key}));
    }
}

struct FetchCase {
    const char* name;
    std::function<void(devserver::DevServer&)> setUp;
    LastFetchStatus status;
    // Only the start of the line, since two of them go on with a time that changes from run to
    // run.
    const char* logLine;
};

// The whole path against the development server: dependency check, analytics start, fetch,
// activation and the callback, with every report in order.
TEST_F(RemoteConfigTest, FetchOutcomesAgainstTheDevelopmentServer) {
    using devserver::DevServer;
    const FetchCase cases[] = {
        {"success", [](DevServer&) {}, LastFetchStatus::Success,
         "Firebase: Remote data loaded and ready (last fetch time "},
        {"throttled", [](DevServer& s) { s.SetFault(DevServer::kConfigRoute, {.throttle = true}); },
         LastFetchStatus::Failure, "Firebase: Fetch throttled until "},
        {"error", [](DevServer& s) { s.SetFault(DevServer::kConfigRoute, {.status = 503}); },
         LastFetchStatus::Failure, "Firebase: Fetch failed for unknown reason"},
        {"server down", [](DevServer& s) { s.Stop(); }, LastFetchStatus::Failure,
         "Firebase: Fetch failed for unknown reason"},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        DevServer server;
        ASSERT_GT(server.Start(), 0);
        server.SetRemoteConfig(R"({"Key":"remote key","SelfGamesConfig":"<SelfAds/>"})");
        sdktest::ScratchDir dir;
        cloud::CloudSettings settings;
        settings.remoteConfigUrl = server.Url("/config");
        // A new folder for each case, so nothing stored by the successful fetch can reach the
        // failing ones.
        settings.dataDir = dir.path();
        // Runs after the address has been taken, as "server down" stops the server that the
        // settings point at.
        c.setUp(server);

        // Both shared objects start afresh in each case. The new client has to be in place before
        // Init(), or the reports would go to the previous case's record.
        Analytics::Analytics::Reset();
        client_ = std::make_shared<sdktest::RecordingCloudClient>();
        // The recorder passes calls on to the real HTTP client, so the names are logged while the
        // fetch goes over the network.
        client_->inner = std::make_shared<cloud::HttpCloudClient>(settings);
        FireBaseMgr::Reset(client_);
        log_.Clear();

        std::optional<LastFetchStatus> outcome;
        FireBaseMgr::Instance().Init([&outcome](LastFetchStatus s) { outcome = s; });
        ASSERT_TRUE(FramesUntil([&] { return outcome.has_value(); }));
        // The callback comes before the last report is delivered, which takes one more frame.
        Frames(1);
        EXPECT_EQ(outcome, c.status);
        EXPECT_TRUE(log_.Contains(c.logLine));
        const std::string status(cloud::ToString(c.status));
        // The fetch is reported before the availability that led to it. The last prefix is 33
        // characters long, so only six characters of the status remain.
        EXPECT_EQ(client_->logged,
                  (Strings{"InitSDK_InitFirebase", "Firebase_FetchData",
                           "InitSDK_InitFirebase_Available", "Firebase_FetchData_FetchComplete",
                           Cut("Firebase_FetchData_FetchComplete_" + status)}));
        EXPECT_TRUE(client_->collection);
        EXPECT_EQ(client_->sessionTimeout, std::chrono::minutes(30));
        // No default is passed here, so a failed fetch gives an empty string.
        EXPECT_EQ(FireBaseMgr::Instance().FireBaseRemoteConfig().GetValue("Key"),
                  c.status == LastFetchStatus::Success ? "remote key" : "");

        // Once available, a second start does nothing.
        FireBaseMgr::Instance().Init([](LastFetchStatus) {});
        // Still the single dependency check from the first start.
        EXPECT_EQ(client_->checks, 1);
        Frames(1);  // delivers the GetValue reports to this case's client
    }
}

}  // namespace
}  // namespace BriskSDK
