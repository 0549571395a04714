/*
 * Checks how the command line is read, then plays whole headless runs with the options that come
 * out of it. Parse builds an argument array, and the run tests hand the parsed options to a Runner
 * and look at its exit code, its report or the log. An exitCode of -1 means the arguments were
 * accepted and a run may follow, so those tests assert it first. Each run keeps its data in a
 * temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "legacy/bridge/GameR.h"
#include "tests/support/TempDir.h"

namespace {

app::ParseResult Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"lanerunner"};
    for (auto& a : args) {
        argv.push_back(a.c_str());
    }
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(AppOptions, BadArgumentsGiveUsageAndExitCode2) {
    // A value can fail by its form ("ten", or "1280" with no height) or by its range (0 frames, a
    // 1x1 size). Paths are looked up during parsing, so a missing one is refused before a run
    // starts.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"},           {"--frames", "ten"},  {"--size", "1280"},
        {"--size", "1x1"},           {"--no-such-option"}, {"--assets", "/no/such/dir"},
        {"--input", "/no/such/file"}};
    for (const auto& args : bad) {
        app::ParseResult r = Parse(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.message.find("Usage:"), std::string::npos) << args[0];
    }
    EXPECT_NE(Parse({"--frames", "ten"}).message.find("--frames: must be a whole number above 0"),
              std::string::npos);
    EXPECT_NE(Parse({"--seconds", "-2"}).message.find("--seconds: must be a number of seconds"),
              std::string::npos);
}

TEST(AppOptions, GoodArgumentsAreRead) {
    app::ParseResult r = Parse({"--headless", "--frames", "5", "--size", "640x360", "--seed", "9"});
    ASSERT_EQ(r.exitCode, -1);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.frames, 5);
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 360);
    EXPECT_EQ(r.options.seed, 9u);
    // Help ends the program as well, but as a success: 0, where accepted arguments give -1 and
    // refused ones 2.
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

TEST(AppRun, HeadlessRunWritesItsReport) {
    lrtest::TempDir tmp("lanerunner-app");
    const std::filesystem::path& dir = tmp.path();
    app::ParseResult r = Parse({"--headless", "--frames", "120", "--demo", "--data-dir",
                                dir.string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, -1);
    app::Runner runner(r.options);
    EXPECT_EQ(runner.Run(), 0);
    std::ifstream in(dir / "report.json");
    ASSERT_TRUE(in);
    auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["frames"], 120);
    // 120 frames make 2.0 simulated seconds, so a headless frame counts as 1/60 s however long it
    // took on the wall clock.
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(report["scene"], "Garage");
    EXPECT_TRUE(report["wallSeconds"].is_number());
    EXPECT_TRUE(report["notes"].empty()) << "the autopilot is there: --demo needs no note";
    EXPECT_FALSE(report.contains("run")) << "no run in the garage";
    EXPECT_EQ(GameR::packageName, "io.lanerunner.game") << "the bootstrap read the app's identity";
}

TEST(AppRun, AReportThatCannotBeWrittenIsNotACleanRun) {
    lrtest::TempDir tmp("lanerunner-app");
    // A plain file stands where the report's parent folder would have to be, so opening the report
    // fails whatever rights the user has.
    std::ofstream(tmp / "file") << "not a folder";
    app::ParseResult r = Parse({"--headless", "--frames", "2", "--data-dir", tmp.path().string(),
                                "--report", (tmp / "file" / "report.json").string()});
    ASSERT_EQ(r.exitCode, -1);
    engine::LogCapture log;
    app::Runner runner(r.options);
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_TRUE(log.Contains("Cannot write the report to"));
}

TEST(AppRun, AStartSceneThatCannotBeReadExitsNonZero) {
    lrtest::TempDir tmp("lanerunner-app");
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::create_directories(dir / "assets" / "Scenes");
    std::ofstream(dir / "assets" / "Scenes" / "BuildSettings.json") << R"({"scenes": ["Broken"]})";
    // The text stops in the middle of an object. The build list beside it is intact, so the
    // arguments are still accepted and the error appears only when the run loads the scene.
    std::ofstream(dir / "assets" / "Scenes" / "Broken.json") << R"({"objects": [ {"name": )";
    app::ParseResult r = Parse({"--headless", "--frames", "5", "--data-dir", dir.string(),
                                "--assets", (dir / "assets").string()});
    ASSERT_EQ(r.exitCode, -1);
    engine::LogCapture log;
    app::Runner runner(r.options);
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_TRUE(
        log.Contains("Cannot start: " + (dir / "assets" / "Scenes" / "Broken.json").string() +
                     ": not valid JSON (malformed or truncated)"));
}
