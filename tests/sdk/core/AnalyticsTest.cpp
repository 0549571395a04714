/*
 * Checks how analytics event names are joined, cut and handed to the client. A name is built from
 * segments joined with underscores, shortened and stripped of dots, then held until a frame runs.
 * Until the dependency check is answered, the names stay in a waiting list and go out first once
 * it is. The tests drive this through Answered() and Frames(), and read the result from the names
 * the recording client has logged.
 */
#include "sdk/core/Analytics/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"

namespace BriskSDK::Analytics {
namespace {

using Strings = std::vector<std::string>;

class AnalyticsTest : public sdktest::SdkFixture {};

struct NameCase {
    const char* name;
    Strings segments;
    // Indexes into segments. Each cut sends the joined prefix up to and including that segment as
    // a name of its own, before the full name. A cut at the last index gives the full name itself,
    // which is still sent once.
    std::vector<int> cuts;
    Strings delivered;
};

TEST_F(AnalyticsTest, CompositeReportsDeliverTheseNamesInTheNextFrame) {
    const std::string long45(45, 'x');
    const NameCase cases[] = {
        {"no cut points",
         {"InitSDK", "InitAppConfig", "Success"},
         {},
         {"InitSDK_InitAppConfig_Success"}},
        {"two cut points",
         {"AD", "Banner", "RequestAd", "Id_0", "GameOver"},
         {2, 3},
         {"AD_Banner_RequestAd", "AD_Banner_RequestAd_Id_0", "AD_Banner_RequestAd_Id_0_GameOver"}},
        {"cut at 2 of four",
         {"FireMgr", "ReadFile", "Failed", "FileNotFound"},
         {2},
         {"FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_FileNotFound"}},
        {"last index cut", {"Firebase", "GetValue"}, {1}, {"Firebase_GetValue"}},
        {"45 characters", {long45}, {}, {long45.substr(0, 39)}},
        {"cut before dots are replaced",
         {"HttpDownload", "Failed", "HTTP/1.1 404 Not Found"},
         {1},
         {"HttpDownload_Failed", "HttpDownload_Failed_HTTP/1_1 404 Not Fo"}},
        // 20 characters, then outside text of three bytes a character: the name keeps 39
        // characters (not 39 bytes, which would end inside the seventh).
        {"characters, not bytes",
         {"HttpDownload", "Failed", "接続がタイムアウトしました。サーバーが応答しません"},
         {},
         {"HttpDownload_Failed_接続がタイムアウトしました。サーバーが"}},
        {"package dots",
         {"Other", "Download", "io.lanerunner.game"},
         {},
         {"Other_Download_io_lanerunner_game"}},
        {"no segments", {}, {1}, {}},
    };
    // Without the answer the reports would stay in the waiting list, and a single frame would
    // deliver nothing.
    Answered();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        client_->logged.clear();
        Analytics::Event(std::span<const std::string>(c.segments), c.cuts);
        EXPECT_TRUE(client_->logged.empty()) << "a report never reaches the client at once";
        Frames(1);
        EXPECT_EQ(client_->logged, c.delivered);
    }
    client_->logged.clear();
    Analytics::Event({EventType::AD, "Interstitial", AdState::Show, "Id_1"}, {2});
    Frames(1);
    EXPECT_EQ(client_->logged, (Strings{"AD_Interstitial_Show", "AD_Interstitial_Show_Id_1"}));
    EXPECT_TRUE(log_.Contains("Firebase Event: AD_Interstitial_Show_Id_1"));
    EXPECT_EQ(Analytics::CheckEventNameLength(long45).size(), 39u);
}

TEST_F(AnalyticsTest, ReportsBeforeTheDependencyAnswerWaitAndGoFirstInOrder) {
    Analytics::Event("one");
    Analytics::Event({"two", "a"});
    Analytics::Event("three");
    Frames(3);
    EXPECT_TRUE(client_->logged.empty());
    // The waiting list holds names that are already joined: "two" and "a" are stored as "two_a".
    EXPECT_EQ(Analytics::EventList(), (Strings{"one", "two_a", "three"}));

    Answered();
    Analytics::Event("four");
    // The answer empties the waiting list at once, but the client still sees nothing until the
    // next frame.
    EXPECT_TRUE(Analytics::EventList().empty());
    EXPECT_TRUE(client_->logged.empty());
    Frames(1);
    EXPECT_EQ(client_->logged, (Strings{"one", "two_a", "three", "four"}));

    Analytics::IsEnableAnalytics(false);
    Analytics::Event("five");
    Frames(1);
    // Still the four names from before: a report made while analytics is off is dropped.
    EXPECT_EQ(client_->logged.size(), 4u);
}

}  // namespace
}  // namespace BriskSDK::Analytics
