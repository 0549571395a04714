// TrafficFixture: a world on the simulated clock with physics and silent audio over a scratch
// assets folder: a traffic car prefab "TestCar" (the shipped cars' parts without a model) and a
// pool asset of it under "CarAI0", "CarAI2", "CarAI16" and "CarAI17", plus "CarAI1" whose car is
// missing. The game's services are there as the bootstrap makes them, and a road with the four
// lanes at x = -6, -2, 2, 6. Cars and the player's car are built in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/driving/AIType.h"
#include "game/driving/CarAI.h"
#include "tests/support/TempDir.h"

namespace traffictest {

inline constexpr float kStep = 0.02f;

class TrafficFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    void Frames(int n) { world_->RunFrames(n); }
    /// Runs frames until `n` more physics steps have run.
    void Steps(int n);

    /// A traffic car at (x, 0, z) facing +z with its three triggers, woken and started. With
    /// `speedAround` its speed trigger surrounds the car instead of trailing it.
    CarAI* MakeCar(float x, float z, float speed, AIType type = AIType::Vertical,
                   bool speedAround = false);
    /// The player's car: a dynamic, weightless box tagged "Player" that the test moves.
    engine::GameObject* MakePlayer(float x, float z);
    /// Puts an object at (x, y, z).
    static void Place(engine::GameObject* go, float x, float y, float z);

    lrtest::TempDir assets_{"lr-traffic"};
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::LogCapture log_;
};

}  // namespace traffictest
