// WorldFixture: a fresh world per test with the simulated clock, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lrtest {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { world_ = std::make_unique<engine::World>(); }
    void TearDown() override { world_.reset(); }

    engine::World& world() { return *world_; }
    void Frames(int n) { world_->RunFrames(n); }

    std::unique_ptr<engine::World> world_;
    engine::LogCapture log_;
};

}  // namespace lrtest
