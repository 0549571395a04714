/*
 * Runs the client's dependency check against a table of settings files and compares the reported
 * status with the expected one. Every case gets its own scratch folder, loads the settings from a
 * file in it, builds a client and pumps main-thread work until the callback has stored an answer.
 * A second test loads the settings file from the source tree and checks its parsed values without
 * building a client.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "CloudTestSupport.h"
#include "engine/core/Log.h"
#include "services/cloud/HttpCloudClient.h"

namespace cloud {
namespace {

struct StatusCase {
    const char* name;
    const char* file;  // services.json content; null: no file
    bool dataDirIsAFile;
    DependencyStatus expected;
};

TEST(DependencyCheckTest, SettingsDecideTheStatusAndTheAnswerArrivesOnTheMainThread) {
    const StatusCase cases[] = {
        {"enabled", R"({"cloud":{"enabled":true}})", false, DependencyStatus::Available},
        {"no file", nullptr, false, DependencyStatus::UnavailableMissing},
        {"not JSON", "cloud = on", false, DependencyStatus::UnavailableInvalid},
        {"no cloud section", R"({"other":{}})", false, DependencyStatus::UnavailableInvalid},
        {"disabled", R"({"cloud":{"enabled":false}})", false,
         DependencyStatus::UnavailableDisabled},
        {"data folder not writable", R"({"cloud":{}})", true,
         DependencyStatus::UnavailablePermission},
    };
    engine::LogCapture log;
    engine::MainThread::SetMainThread();
    engine::MainThread::Clear();
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        cloudtest::ScratchDir dir;
        const auto file = dir.path() / "services.json";
        if (c.file != nullptr) {
            std::ofstream(file) << c.file;
        }
        // Also called when no file was written, because the "no file" case needs the loader itself
        // to notice the absence.
        CloudSettings settings = CloudSettings::Load(file);
        settings.dataDir = dir.path() / "cloud";
        if (c.dataDirIsAFile) {
            // A regular file as parent makes creating "blocker/cloud" impossible even for root,
            // whom permission bits would not stop.
            std::ofstream(dir.path() / "blocker") << "x";
            settings.dataDir = dir.path() / "blocker" / "cloud";
        }
        HttpCloudClient client(settings);
        std::optional<DependencyStatus> answer;
        // A default id stands for no thread, so a callback that never ran also fails the thread
        // comparison below.
        std::thread::id answeredOn;
        client.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            answer = s;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_TRUE(cloudtest::PumpUntil([&] { return answer.has_value(); }));
        // An empty optional equals no status, so a timed-out pump fails here too without being
        // dereferenced.
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
    }
}

TEST(DependencyCheckTest, ShippedSettingsEnableTheServiceWithoutAnyAddress) {
    const CloudSettings s = CloudSettings::Load(std::filesystem::path(LR_SOURCE_DIR) /
                                                "assets/StreamingAssets/services.json");
    EXPECT_EQ(s.source, CloudSettings::Source::File);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.remoteConfigUrl.empty());
    EXPECT_TRUE(s.collectorUrl.empty());
    EXPECT_EQ(s.queueRotateBytes, 10u * 1024u * 1024u);
}

}  // namespace
}  // namespace cloud
