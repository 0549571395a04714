// The command line's checks: each refused argument list exits 2 with a line saying what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "tests/support/TempDir.h"

namespace {

// The array points straight at the caller's strings, which outlive the call.
app::ParseResult Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"lanerunner"};
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionChecks, EachRefusalSaysWhatIsWrong) {
    lrtest::TempDir tmp("lanerunner-options");
    std::filesystem::create_directories(tmp / "Scenes");  // scenes but no build list

    struct Case {
        std::vector<std::string> args;
        int exitCode;  // -1: accepted
        std::string fragment;
    };
    // The seed is tried on both sides of its limits: 0 and 4294967295 (2^32 - 1) pass, -1 and
    // 4294967296 do not. BuildSettings is the name of the build list's own file in the Scenes
    // folder, so a file being there is not enough to make its name a scene. SHOT.PNG passes
    // because the ending is compared without regard to case.
    const std::vector<Case> cases = {
        {{"--seed", "-1"}, 2, "--seed: must be a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, 2, "from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "7.5"}, 2, "not '7.5'"},
        {{"--seed", "0"}, -1, ""},
        {{"--seed", "4294967295"}, -1, ""},
        {{"--scene", "Nowhere"},
         2,
         "--scene Nowhere: no such scene; the scenes are Garage, Highway"},
        {{"--scene", "BuildSettings"}, 2, "no such scene"},
        {{"--scene", "Highway"}, -1, ""},
        {{"--assets", tmp.path().string()},
         2,
         "--assets " + tmp.path().string() + " has no build list (" +
             (tmp / "Scenes" / "BuildSettings.json").string() + " is missing)"},
        {{"--screenshot", "shot.jpg"},
         2,
         "screenshots are PNG images, so the name must end in .png"},
        {{"--screenshot", "shot"}, 2, "must end in .png"},
        {{"--screenshot", "out/SHOT.PNG"}, -1, ""},
        {{"--window", "--headless"}, 2, "--headless excludes --window"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = Parse(c.args);
        // The second argument tells the rows of one option apart, such as the five for --seed; the
        // test on size covers a list of one.
        std::string label = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(r.exitCode, c.exitCode) << label << ": " << r.message;
        // An accepted row has an empty fragment, which find reports at position 0, so this check
        // holds for it whatever the message is.
        EXPECT_NE(r.message.find(c.fragment), std::string::npos) << label << ": " << r.message;
    }
}

}  // namespace
