// Test entry point shared by every test executable: keeps the log quiet unless asked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("LR_TEST_LOG") == nullptr) {
        engine::Log::EchoToStderr(false);
    }
    return RUN_ALL_TESTS();
}
