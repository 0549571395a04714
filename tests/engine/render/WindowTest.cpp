// Window creation failures name the video driver (checked in a fresh process, since SDL's
// video subsystem may already be up in this one); the GL dispatch a window asks the driver
// for; listeners that change the listener list while an event is handed out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Window.h"

namespace {

TEST(WindowDeathTest, AContextThatCannotBeMadeNamesTheDriver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            engine::WindowOptions o;
            o.offscreen = true;
            std::string error;
            auto w = engine::Window::Create(o, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(!w && error.find("no-such-driver") != std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no-such-driver");
}

// Threads of this process the GL driver runs queued GL calls on (Mesa names them "...:gl0").
int DispatchThreads() {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        n += name.ends_with(":gl0") ? 1 : 0;
    }
    return n;
}

// Opens a window for each case and prints what went against it; returns the count of those.
int RunDispatchCases() {
    struct Case {
        const char* user;  ///< mesa_glthread before the window (null: unset)
        bool offscreen;
        bool asked;  ///< WindowOptions::threadedDispatch
        bool threaded;
    };
    const Case cases[] = {
        {nullptr, true, true, false}, {"true", true, false, true},    {"false", true, true, false},
        {nullptr, false, true, true}, {nullptr, false, false, false}, {"false", false, true, false},
        {"true", false, false, true},
    };
    std::string why;
    const bool display = engine::Window::DisplayAvailable(why);
    int failures = 0;
    for (const Case& c : cases) {
        if (!c.offscreen && !display) {
            continue;
        }
        if (c.user) {
            setenv("mesa_glthread", c.user, 1);
        } else {
            unsetenv("mesa_glthread");
        }
        engine::WindowOptions o;
        o.offscreen = c.offscreen;
        o.threadedDispatch = c.asked;
        o.width = 32;
        o.height = 32;
        std::string error;
        auto w = engine::Window::Create(o, error);
        // A virtual X server (xvfb-run's) starts over when its last client leaves: a window
        // opened just after the last one closed may find it not yet back.
        for (int tries = 0; !w && !c.offscreen && tries < 20; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            w = engine::Window::Create(o, error);
        }
        const char* after = std::getenv("mesa_glthread");
        const bool mesa = w && w->glDescription().find("Mesa") != std::string::npos;
        std::string got = !w                                              ? "no window: " + error
                          : w->threadedDispatch() != c.threaded           ? "reported wrongly"
                          : mesa && (DispatchThreads() > 0) != c.threaded ? "driver thread wrong"
                          : (after == nullptr) != (c.user == nullptr)     ? "environment changed"
                          : after && std::string(after) != c.user         ? "environment changed"
                                                                          : "";
        if (!got.empty()) {
            std::fprintf(stderr, "user=%s offscreen=%d asked=%d: %s\n", c.user ? c.user : "-",
                         c.offscreen, c.asked, got.c_str());
            ++failures;
        }
    }
    return failures;
}

TEST(WindowDeathTest, TheUsersThreadedDispatchSettingWinsElseVisibleWindowsAskForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit: each closed window unloads the GL driver, whose leaked bytes the leak checker
    // could no longer tell apart from ours (the other tests keep their window open instead,
    // which here would keep the first driver settings for every case).
    EXPECT_EXIT(std::_Exit(RunDispatchCases()), ::testing::ExitedWithCode(0), "");
}

TEST(WindowTest, ListenersMayAddAndRemoveListenersWhileAnEventIsHandedOut) {
    engine::WindowOptions o;
    o.offscreen = true;
    o.width = 16;
    o.height = 16;
    std::string error;
    auto w = engine::Window::Create(o, error);
    ASSERT_TRUE(w) << error;
    std::vector<std::string> heard;
    int second = 0;
    int added = 0;
    int first = w->AddEventListener([&](const SDL_Event&) {
        heard.push_back("first");
        w->RemoveEventListener(first);   // itself, while it runs
        w->RemoveEventListener(second);  // one still to come in this event
        added = w->AddEventListener([&](const SDL_Event&) { heard.push_back("added"); });
    });
    second = w->AddEventListener([&](const SDL_Event&) { heard.push_back("second"); });
    w->AddEventListener([&](const SDL_Event&) { heard.push_back("third"); });
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    w->DispatchEvent(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    heard.clear();
    w->DispatchEvent(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "added"}));
    w->RemoveEventListener(added);
    heard.clear();
    w->DispatchEvent(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));
    // Kept open, as the render tests' shared window is: closing unloads the GL driver, whose few
    // leaked bytes the leak checker could then no longer tell apart from ours.
    static engine::Window* const kept = w.release();
    (void)kept;
}

}  // namespace
