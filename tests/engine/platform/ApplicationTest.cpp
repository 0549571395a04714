/*
 * Points the application at temporary folders and checks the paths derived from them, then covers
 * identity, the quit flag and the screen settings. Application and Screen keep their state in
 * statics shared by the tests in the process, so a test sets what it needs before reading it, and
 * the quit flag and screen size are put back at the end. The data directory is either passed to
 * Configure or, when left out, worked out from the environment, which one test changes and
 * restores.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Screen.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using lrtest::TempDir;

TEST(Application, FoldersFollowTheAssetsAndDataDirectories) {
    TempDir dir;
    // The trailing slash on the assets folder must be dropped, as the path checks below compare
    // whole strings.
    Application::Configure(dir / "assets/", dir / "data");
    EXPECT_EQ(Application::dataPath(), (dir / "assets").string());
    EXPECT_EQ(Application::streamingAssetsPath(), (dir / "assets" / "StreamingAssets").string());
    const std::string files = Application::persistentDataPath();
    EXPECT_EQ(files, (dir / "data" / "files").string());
    // The folder must exist by the time a caller has its path, since the test itself creates only
    // the temporary one.
    EXPECT_TRUE(std::filesystem::is_directory(files));
    // The SDK's cache is the parent of persistentDataPath: cut at the last "/".
    EXPECT_EQ(files.substr(0, files.rfind('/')), (dir / "data").string());
    EXPECT_EQ(Application::preferencesPath(),
              (dir / "data" / "shared_prefs" / "playerprefs.db").string());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(ToString(Application::platform()), "Android");
}

TEST(Application, DefaultDataDirectoryFollowsXdgDataHome) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    // Afterwards the old pointer serves only to tell an unset variable from an empty one.
    const std::string saved = old != nullptr ? old : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    Application::Configure(dir / "assets");
    // The checks up to the restore are EXPECT, not ASSERT: a failed ASSERT would return early and
    // leave later tests with a changed environment.
    EXPECT_EQ(Application::persistentDataPath(), (dir / "lanerunner" / "files").string());
    // A relative value is ignored, as XDG base directories are.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    // HOME is redirected too, so the fallback to .local/share lands in the temporary folder and
    // not in the real home.
    setenv("HOME", dir.path().c_str(), 1);
    Application::Configure(dir / "assets");
    EXPECT_EQ(Application::preferencesPath(),
              (dir / ".local/share/lanerunner/shared_prefs/playerprefs.db").string());
    setenv("HOME", home.c_str(), 1);
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(Application, IdentityAndQuit) {
    Application::productName("Lanerunner");
    Application::identifier("com.example.lanerunner");
    EXPECT_EQ(Application::productName(), "Lanerunner");
    EXPECT_EQ(Application::identifier(), "com.example.lanerunner");
    // Cleared first because the flag belongs to the process and an earlier test may have set it.
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
}

TEST(Screen, SizeSleepTimeoutAndSizeOption) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 600);  // ignored
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    // Back to the defaults, which the first two checks of this test expect to find.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);

    Screen::sleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::sleepTimeout(Screen::SystemSetting);

    auto size = Screen::ParseSize("1920x1080");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1920);
    EXPECT_EQ(size->height, 1080);
    // Covers missing parts, a zero or negative width, an exponent, a width that is too large, and
    // extra characters before or after. The whole string has to match; a valid beginning is not
    // enough.
    for (const char* bad :
         {"", "1920", "x1080", "1920x", "0x10", "-5x10", "10x10x", "1e3x5", "99999x10", " 10x10"}) {
        EXPECT_FALSE(Screen::ParseSize(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
