// How a run meets the machine it starts on: no display, a screenshot to keep, a window to close.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "tests/support/TempDir.h"

namespace {

/// Takes the display away for one test, and gives it back.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
};

/// An offscreen window this test process never closes: closing the last one unloads the GL
/// driver, whose few leaked bytes the leak checker's suppressions could then no longer name.
engine::Window* KeptWindow() {
    static engine::Window* window = [] {
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        std::string error;
        engine::Window* w = engine::Window::Create(o, error).release();
        EXPECT_TRUE(w) << error;
        return w;
    }();
    return window;
}

/// A visible window this test process never closes, for the same reason as KeptWindow: the
/// run's own window then closes without unloading the GL driver.
/// With `open` false, only the one already open (or null).
engine::Window* KeptVisibleWindow(bool open = true) {
    static engine::Window* window = nullptr;
    if (!window && open) {
        engine::WindowOptions o;
        o.width = 64;
        o.height = 64;
        std::string error;
        window = engine::Window::Create(o, error).release();
        EXPECT_TRUE(window) << error;
    }
    return window;
}

struct Outcome {
    int exitCode = -1;
    nlohmann::json report;
};

Outcome RunWith(const lrtest::TempDir& tmp, std::vector<std::string> args) {
    std::string report = (tmp / "report.json").string();
    args.insert(args.end(), {"--data-dir", tmp.path().string(), "--report", report});
    std::vector<const char*> argv{"lanerunner"};
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.exitCode, -1) << parsed.message;
    Outcome run;
    run.exitCode = app::Runner(parsed.options).Run();
    if (std::ifstream in(report); in) {
        run.report = nlohmann::json::parse(in);
    }
    return run;
}

TEST(RunModes, WithoutADisplayTheRunGoesHeadlessUnlessAWindowIsInsistedOn) {
    NoDisplay noDisplay;
    lrtest::TempDir tmp("lanerunner-run");
    {
        engine::LogCapture log;
        Outcome run = RunWith(tmp, {"--frames", "30"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.report["headless"].get<bool>());
        EXPECT_EQ(run.report["frames"], 30);
        EXPECT_EQ(run.report["framesRendered"], 0) << "nobody looks at a headless frame";
        EXPECT_EQ(log.Count("No display found (DISPLAY and WAYLAND_DISPLAY are not set): "
                            "playing headless instead"),
                  1);
    }
    engine::LogCapture log;
    std::filesystem::remove(tmp / "report.json");
    EXPECT_EQ(RunWith(tmp, {"--window", "--frames", "30"}).exitCode, 1);
    EXPECT_TRUE(log.Contains("No display to open the game's window on"));
}

TEST(RunModes, AScreenshotRunDrawsOnlyTheFrameItKeeps) {
    ASSERT_TRUE(KeptWindow());
    lrtest::TempDir tmp("lanerunner-run");
    for (const std::vector<std::string>& length :
         {std::vector<std::string>{"--frames", "45"}, {"--seconds", "0.75"}}) {
        std::filesystem::remove(tmp / "shot.png");
        Outcome run = RunWith(tmp, {"--headless", length[0], length[1], "--scene", "Highway",
                                    "--screenshot", (tmp / "shot.png").string()});
        EXPECT_EQ(run.exitCode, 0) << length[0];
        EXPECT_EQ(run.report["frames"], 45) << length[0];
        EXPECT_EQ(run.report["framesRendered"], 1) << length[0];
        EXPECT_TRUE(std::filesystem::file_size(tmp / "shot.png") > 0) << length[0];
        EXPECT_LE(run.report["startupSeconds"].get<double>(),
                  run.report["wallSeconds"].get<double>());
    }
}

// The report's start-up: the phases in the order they ran, and both moments of a windowed
// start (its launch frame, then the scene's own first frame) kept apart; a headless run that
// draws shows no launch frame, so the two are one.
TEST(RunModes, TheReportTimesTheStartAndKeepsTheLaunchFrameApartFromTheScenesFrame) {
    struct Case {
        std::vector<std::string> args;
        bool launchFrame;
    };
    lrtest::TempDir tmp("lanerunner-run");
    const std::string shot = (tmp / "shot.png").string();
    // The windowed run mixes into a file: a sound device's driver modules would come and go.
    for (const Case& c : {Case{{"--window", "--audio-out", (tmp / "mix.wav").string()}, true},
                          Case{{"--headless", "--screenshot", shot}, false}}) {
        std::string why;
        if (c.launchFrame && !engine::Window::DisplayAvailable(why)) {
            std::cout << "[ SKIPPED  ] the windowed case: " << why << "\n";
            continue;
        }
        // A window kept open keeps the GL driver loaded after the run's own window closes.
        if (c.launchFrame ? !KeptVisibleWindow() : !KeptVisibleWindow(false) && !KeptWindow()) {
            continue;
        }
        std::vector<std::string> args{"--scene", "Garage", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = RunWith(tmp, args);
        ASSERT_EQ(run.exitCode, 0) << c.args[0];
        const nlohmann::json& r = run.report;
        std::vector<std::string> phases;
        double total = 0.0;
        for (const auto& p : r["startup"]) {
            phases.push_back(p["phase"].get<std::string>());
            EXPECT_GE(p["seconds"].get<double>(), 0.0) << phases.back();
            total += p["seconds"].get<double>();
        }
        auto at = [&](const char* name) {
            return std::find(phases.begin(), phases.end(), name) - phases.begin();
        };
        const long end = static_cast<long>(phases.size());
        EXPECT_LT(at("window and GL context"), at("scene load")) << c.args[0];
        EXPECT_EQ(at("scene preparation"), at("scene load") + 1) << c.args[0];
        EXPECT_EQ(at("first frame's drawing"), end - 1) << c.args[0];
        EXPECT_EQ(at("launch frame") < end, c.launchFrame) << c.args[0];
        if (c.launchFrame) {
            EXPECT_LT(at("launch frame"), at("scene load"));
        }
        const double shown = r["firstFrameSeconds"].get<double>();
        const double scene = r["firstSceneFrameSeconds"].get<double>();
        EXPECT_NEAR(total, scene, 0.005) << "the phases add up to the scene's first frame";
        if (c.launchFrame) {
            EXPECT_LT(shown, scene);
            EXPECT_LT(r["firstFrameClock"].get<double>(), r["firstSceneFrameClock"].get<double>());
        } else {
            EXPECT_EQ(shown, scene);
            EXPECT_EQ(r["firstFrameClock"], r["firstSceneFrameClock"]);
        }
    }
}

TEST(RunModes, VerboseRunsNameTheScenesTheyLoad) {
    lrtest::TempDir tmp("lanerunner-run");
    engine::LogCapture log;
    Outcome run = RunWith(tmp, {"--headless", "--frames", "2", "--verbose"});
    engine::Log::MinLevel(engine::LogLevel::Info);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(log.Contains("Scene 'Garage' loaded (build index 0)"));
}

TEST(RunModes, TheWindowsCloseButtonEndsTheLoop) {
    engine::Window* window = KeptWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->PollEvents());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->sdlWindow());
    ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
    EXPECT_FALSE(window->PollEvents());
    EXPECT_TRUE(window->closeRequested());
}

}  // namespace
