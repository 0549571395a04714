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

struct DispatchCase {
    const char* user;  ///< mesa_glthread before the window (null: unset)
    bool offscreen;
    bool asked;  ///< WindowOptions::threadedDispatch
    bool threaded;
};

constexpr DispatchCase kDispatchCases[] = {
    {nullptr, true, true, false}, {"true", true, false, true},    {"false", true, true, false},
    {nullptr, false, true, true}, {nullptr, false, false, false}, {"false", false, true, false},
    {"true", false, false, true},
};

// Opens a window for one case in a process of its own and exits with 0 if it went as expected
// (or there is no display for a visible window). The window is left open at the exit: closing
// it unloads the GL driver, whose leaked bytes the leak checker could not tell apart from ours
// and whose unloading ends ThreadSanitizer's suppressions for it; and one process per case
// lets every case's settings reach a driver loaded afresh.
[[noreturn]] void RunDispatchCase(const DispatchCase& c) {
    std::string why;
    if (!c.offscreen && !engine::Window::DisplayAvailable(why)) {
        std::_Exit(0);
    }
    unsetenv("MESA_DEBUG");  // the window sets it only around its context, when unset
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
    // A virtual X server (xvfb-run's) starts over when its last client leaves: a window opened
    // just after the last case's process ended may find it not yet back.
    for (int tries = 0; !w && !c.offscreen && tries < 20; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        w = engine::Window::Create(o, error);
    }
    const char* after = std::getenv("mesa_glthread");
    const bool debugLeft = std::getenv("MESA_DEBUG") != nullptr;
    const bool mesa = w && w->glDescription().find("Mesa") != std::string::npos;
    std::string got = !w                                              ? "no window: " + error
                      : w->threadedDispatch() != c.threaded           ? "reported wrongly"
                      : mesa && (DispatchThreads() > 0) != c.threaded ? "driver thread wrong"
                      : (after == nullptr) != (c.user == nullptr)     ? "environment changed"
                      : after && std::string(after) != c.user         ? "environment changed"
                      : debugLeft                                     ? "MESA_DEBUG left set"
                                                                      : "";
    if (!got.empty()) {
        std::fprintf(stderr, "%s\n", got.c_str());
    }
    std::_Exit(got.empty() ? 0 : 1);
}

TEST(WindowDeathTest, TheUsersThreadedDispatchSettingWinsElseVisibleWindowsAskForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const DispatchCase& c : kDispatchCases) {
        EXPECT_EXIT(RunDispatchCase(c), ::testing::ExitedWithCode(0), "")
            << "user=" << (c.user ? c.user : "-") << " offscreen=" << c.offscreen
            << " asked=" << c.asked;
    }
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
