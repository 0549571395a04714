/*
 * Checks that a log capture sees a formatted message, but neither errors logged while logging is
 * off nor debug messages at the default level.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;

TEST(Log, CaptureSwitchAndLevels) {
    LogCapture capture;
    Log::Info("hello {}", 42);
    Log::Enabled(false);
    Log::Error("hidden");
    Log::Enabled(true);
    Log::Debug("below the default level");
    EXPECT_EQ(capture.Count("hello 42"), 1);
    EXPECT_FALSE(capture.Contains("hidden"));
    EXPECT_FALSE(capture.Contains("below"));
}
