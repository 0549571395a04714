// Window creation failures name the video driver (checked in a fresh process, since SDL's
// video subsystem may already be up in this one); listeners that change the listener list
// while an event is handed out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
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
