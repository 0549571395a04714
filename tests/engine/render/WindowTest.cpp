// Window creation failures name the video driver (checked in a fresh process, since SDL's
// video subsystem may already be up in this one).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace
