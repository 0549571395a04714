// LevelFixture: a world on the simulated clock with physics, silent audio and the game's
// services, plus a parking layout built in code: a place at `kPlaceZ` with its four corner
// volumes and two end zones wired to a ParkingManager (tag "Manager"), and the parking car.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/driving/ParkingCar.h"
#include "game/levels/ParkingManager.h"

namespace leveltest {

inline constexpr float kPlaceZ = 10.0f;

struct LayoutParts {
    bool corners[4] = {true, true, true, true};
    bool front = true;
    bool back = true;
};

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n) { world_->RunFrames(n); }
    /// Runs frames until `n` more physics steps have run.
    void Steps(int n);
    /// The layout (without a car); returns its manager.
    ParkingManager* MakeLayout(const LayoutParts& parts = {});
    /// A solid obstacle with a CollisionItem at `pos`.
    engine::GameObject* MakeObstacle(engine::Vector3 pos);
    /// Drives the car for `steps` physics steps with fixed controls.
    void Hold(float steer, float motor, int brake, int steps);
    /// Puts the car at rest at `pos` facing `yaw` degrees.
    void Place(engine::Vector3 pos, float yaw = 0.0f);

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::LogCapture log_;
    ParkingCar* car_ = nullptr;
};

}  // namespace leveltest
