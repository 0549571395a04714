// DrivingFixture: a world over the shipped assets (sounds, car prefabs and models, key bindings)
// on the simulated clock, with silent audio, physics, the game's services as the bootstrap makes
// them and a sound manager, so the car's contact and crash sounds can be told apart.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/driving/LineCarControl.h"

namespace drivingtest {

/// Feeds fixed pedal values to a car every physics step, as the input component does.
struct Pedals : engine::Behaviour {
    engine::Ref<LineCarControl> car;
    float steer = 0.0f;
    float accel = 0.0f;
    int brake = 0;
    void FixedUpdate() override {
        if (LineCarControl* c = car.get()) {
            c->Move(steer, accel, brake);
        }
    }
};

class DrivingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    void Frames(int n) { world_->RunFrames(n); }
    /// Runs frames until `n` more physics steps of 0.02 s have run.
    void Steps(int n);
    /// A car with a controller and the given statistics, and its pedals; `wire` sets scene
    /// parts before the car wakes (none by default).
    LineCarControl* MakeCar(float maxSpeed = 200.0f, float acc = 4.0f, float brake = 8.0f,
                            const std::function<void(LineCarControl&)>& wire = {});
    Pedals& pedals() { return *pedals_; }
    /// Clip names of the one-shot sounds now playing, oldest first.
    std::vector<std::string> OneShots() const;

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::LogCapture log_;
    Pedals* pedals_ = nullptr;
};

}  // namespace drivingtest
