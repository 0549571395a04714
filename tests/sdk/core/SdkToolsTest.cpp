/*
 * Checks the SDK's file paths, its guarded reading and writing, and the store and share actions.
 * Path functions are called with explicit platforms and folders, so every layout can be tested on
 * one machine, while file operations work on real scratch folders. Failures are expected to come
 * back as return values, along with a log line and event names. Those events reach the recording
 * client only after Answered() and a frame, so the tests call both before comparing them.
 */
#include "sdk/core/Tools/SdkTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "SdkTestSupport.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Intents.h"
#include "engine/platform/UrlOpener.h"
#include "sdk/core/Tools/FileMgr.h"

namespace BriskSDK::Tools {
namespace {

using engine::RuntimePlatform;
using Strings = std::vector<std::string>;

class SdkToolsTest : public sdktest::SdkFixture {};

struct PathCase {
    RuntimePlatform platform;
    const char* pathForFile;
    const char* dataFilePath;
};

TEST_F(SdkToolsTest, PathsFollowEachPlatformsLayout) {
    // Cutting five characters leaves ".../App/Docum", whose parent is ".../App"; the expected
    // result then continues with "Documents/X".
    const char* persistent = "/var/mobile/Containers/Data/App/Documents";  // iOS-like
    // The two desktop rows put the file beside the assets folder, so "/game/assets" gives
    // "/game/X". The Linux player reads the configuration by plain path, while the other two rows
    // expect a file URL, where the third slash belongs to the absolute path.
    const PathCase cases[] = {
        {RuntimePlatform::IPhonePlayer, "/var/mobile/Containers/Data/App/Documents/X",
         "file:///game/assets/StreamingAssets/appConfig.json"},
        {RuntimePlatform::OSXEditor, "/game/X",
         "file:///game/assets/StreamingAssets/appConfig.json"},
        {RuntimePlatform::LinuxPlayer, "/game/X", "/game/assets/StreamingAssets/appConfig.json"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(engine::ToString(c.platform));
        // On iOS the persistent path is ".../App/Documents": cut 5 characters, then its parent.
        EXPECT_EQ(SdkTools::PathForFile("X", c.platform, persistent, "/game/assets"),
                  c.pathForFile);
        EXPECT_EQ(SdkTools::GetDataFilePath("appConfig.json", c.platform, "/game/assets",
                                            "/game/assets/StreamingAssets"),
                  c.dataFilePath);
    }
    // Android uses the parent of the persistent folder: "/a/b/files" becomes "/a/b", and the name
    // is appended to that.
    EXPECT_EQ(SdkTools::PathForFile("X", RuntimePlatform::Android, "/a/b/files", "/game/assets"),
              "/a/b/X");
    EXPECT_EQ(SdkTools::GetDataFilePath("appConfig.json", RuntimePlatform::Android, "/game/assets",
                                        "/game/assets/StreamingAssets"),
              "jar:file:///game/assets!/assets/appConfig.json");
    // This build: the cache is the parent of the persistent folder, and the packaged
    // configuration is readable through that jar URL.
    EXPECT_EQ(std::filesystem::path(SdkTools::PathForFile("RemoteSelfAdsXMLData")).parent_path(),
              std::filesystem::path(engine::Application::persistentDataPath()).parent_path());
}

TEST_F(SdkToolsTest, ANameThatCouldLeaveTheCacheFolderIsRefused) {
    for (const char* name : {"../prefs.db", "/etc/passwd", "a/b", "..", ".", "", "a\\b"}) {
        SCOPED_TRACE(name);
        // Cleared for every name, so the refusal line must come from the name being tried. The
        // caller sees a refusal as an empty path.
        log_.Clear();
        EXPECT_EQ(SdkTools::PathForFile(name, RuntimePlatform::Android, "/a/b/files", "/g"), "");
        EXPECT_TRUE(log_.Contains("BriskSDK: refused the file name"));
    }
    // Two dots inside a longer name do not step up a folder, so a check that merely searched for
    // ".." would be too strict.
    EXPECT_EQ(SdkTools::PathForFile("icon..png", RuntimePlatform::Android, "/a/b/files", "/g"),
              "/a/b/icon..png");
}

TEST_F(SdkToolsTest, ReadingAMissingFileLogsReportsAndGivesNothing) {
    Answered();
    sdktest::ScratchDir dir;
    const std::string missing = (dir.path() / "RemoteSelfAdsXMLData").string();
    EXPECT_FALSE(FileMgr::Exists(missing));
    // A missing file gives an empty optional, not an exception or an empty buffer.
    EXPECT_FALSE(FileMgr::ReadFile(missing).has_value());
    EXPECT_TRUE(log_.Contains("FileMgr: ReadFile Path:" + missing));
    EXPECT_TRUE(log_.Contains("FileMgr: ReadFile Error:"));
    Frames(1);
    // A failure is reported twice, first in general and then with its cause.
    EXPECT_EQ(client_->logged,
              (Strings{"FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_FileNotFound"}));
}

TEST_F(SdkToolsTest, SavingReplacesTheFileWholeOrLeavesTheOldOne) {
    Answered();
    const std::filesystem::path dir = engine::Application::persistentDataPath();
    const std::string file = (dir / "icon.png").string();
    ASSERT_TRUE(FileMgr::SaveFile(std::string_view("old"), file));
    ASSERT_TRUE(FileMgr::SaveFile(std::string_view("newer"), file));
    const auto bytes = FileMgr::ReadFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "newer");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);

    client_->logged.clear();
    // The path lies inside the persistent folder, so it is not refused; the save fails because the
    // parent "no/such" does not exist and is not created.
    EXPECT_FALSE(FileMgr::SaveFile(std::string_view("x"), (dir / "no/such/dir").string()));
    EXPECT_TRUE(log_.Contains("FileMgr: SaveFile Error:"));
    Frames(1);
    EXPECT_EQ(client_->logged,
              (Strings{"FireMgr_SaveFile_Failed", "FireMgr_SaveFile_Failed_FileNotFound"}));
}

// Only the SDK's own folders are written: the cache (bare names) and the persistent data folder.
TEST_F(SdkToolsTest, SavingOutsideTheSdkFoldersIsRefused) {
    Answered();
    const std::filesystem::path data = engine::Application::dataDirectory();
    const std::filesystem::path files = engine::Application::persistentDataPath();
    sdktest::ScratchDir outside;
    // Judged by its text alone, a path through this link lies inside the persistent folder. It can
    // be refused only if the link is resolved first.
    std::filesystem::create_symlink(outside.path(), files / "link");
    struct Case {
        std::filesystem::path path;
        bool written;
    };
    // The persistent folder sits directly in the data folder, so going up twice from it lands
    // beside the data folder, where the last check looks for "escaped.txt". The row with "deep/.."
    // comes back to the persistent folder and is allowed. The data folder itself takes bare cache
    // names, but its shared_prefs subfolder is off limits.
    const Case cases[] = {
        {SdkTools::PathForFile("cached.xml"), true},
        {files / "deep" / ".." / "picture.png", true},
        {outside.path() / "stray.txt", false},
        {files / ".." / ".." / "escaped.txt", false},
        {files / "link" / "through-a-link.txt", false},
        {std::filesystem::path(engine::Application::preferencesPath()), false},
        {data / "shared_prefs" / "other.db", false},
        {"relative.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        client_->logged.clear();
        // The "deep" folder has to exist, because the system cannot follow "deep/.." through a
        // missing folder.
        std::filesystem::create_directories(files / "deep");
        EXPECT_EQ(FileMgr::SaveFile(std::string_view("x"), c.path.string()), c.written);
        Frames(1);
        if (!c.written) {
            EXPECT_TRUE(log_.Contains("refusing to write outside the SDK's folders"));
            // The specific cause is reported last, after the general failure event.
            EXPECT_EQ(client_->logged.back(), "FireMgr_SaveFile_Failed_AccessDenied");
        }
    }
    // Looks at the disk as well as the return value: neither the direct path nor the link left
    // anything in the outside folder.
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "escaped.txt"));
}

// Rate and Download open the same store page and differ only in their log line and event;
// the store application is tried first, then any viewer; a failure of both is only logged.
TEST_F(SdkToolsTest, StoreAndShareActionsLogReportAndOpenTheStorePage) {
    using Outcome = engine::RecordingUrlOpener::Outcome;
    // Records each attempt instead of opening anything, and lets the test script how attempts end.
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::Intents::SetOpener(opener);
    engine::Application::productName("Lanerunner");
    Answered();
    const std::string page = "https://play.google.com/store/apps/details?id=io.lanerunner.game";

    SdkTools::Rate("io.lanerunner.game");
    SdkTools::Download("io.lanerunner.game");
    EXPECT_TRUE(log_.Contains("Rate: io.lanerunner.game"));
    EXPECT_TRUE(log_.Contains("Download: io.lanerunner.game"));
    // One outcome is used per attempt: the store application fails, then the general viewer opens
    // the page.
    opener->Script({Outcome::Fail, Outcome::Open});
    SdkTools::Rate("io.lanerunner.game");
    // Here the fallback throws. The exception must not reach the caller, and the failure shows up
    // only as a log line.
    opener->Script({Outcome::Fail, Outcome::Throw});
    SdkTools::Download("io.lanerunner.game");
    EXPECT_TRUE(log_.Contains("No application can handle market://details?id=io.lanerunner.game"));

    const std::vector<engine::ViewIntent> opened = opener->Opened();
    // The first two calls succeed at once and the last two need a second attempt each: 1 + 1 + 2 +
    // 2 = 6.
    ASSERT_EQ(opened.size(), 6u);
    // An empty handler is the fallback to any viewer, and it comes directly after the failed store
    // attempt of the same call.
    const char* handlers[] = {"com.android.vending", "com.android.vending",
                              "com.android.vending", "",
                              "com.android.vending", ""};
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].url, page);
        EXPECT_EQ(opened[i].handler, handlers[i]);
    }

    SdkTools::ShareOther("io.lanerunner.game");
    EXPECT_TRUE(log_.Contains("ShareOther:io.lanerunner.game"));
    EXPECT_EQ(engine::Clipboard::Get(), "Lanerunner Great Game. Download Url " + page);
    // The opener is installed globally, so it is removed again before the test ends.
    engine::Intents::SetOpener(nullptr);

    Frames(1);
    // Each call gives one event however many attempts it took, and the dots of the package name
    // become underscores.
    EXPECT_EQ(client_->logged,
              (Strings{"Other_Rate_io_lanerunner_game", "Other_Download_io_lanerunner_game",
                       "Other_Rate_io_lanerunner_game", "Other_Download_io_lanerunner_game",
                       "Other_ShareOther_io_lanerunner_game"}));
}

}  // namespace
}  // namespace BriskSDK::Tools
