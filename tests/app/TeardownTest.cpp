// Teardown: whichever goes first, a world or the systems plugged into it, nothing is left
// pointing at the other (the sanitizers catch any use after the end).
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdMgr.h"
#include "tests/support/adnet/FakeAdClient.h"

namespace {

struct Systems {
    explicit Systems(engine::World& world)
        : physics(engine::InstallPhysics(world)),
          input(engine::InstallInput(world)),
          ui(engine::InstallUi(world)),
          audio(engine::InstallAudio(world, {engine::AudioOutput::None})) {}
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::InputManager> input;
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::AudioSystem> audio;
};

void Populate(engine::World& world) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->AddComponent<engine::BoxCollider>();
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::AudioSource>();
    BriskSDK::Ad::AdMgr::Create(world, std::make_shared<adnet::FakeAdClient>());
    world.Frame();
}

TEST(Teardown, TheWorldMayEndBeforeItsSystems) {
    auto world = std::make_unique<engine::World>();
    Systems systems(*world);
    Populate(*world);
    ASSERT_NE(BriskSDK::Ad::AdMgr::Instance(), nullptr);
    world.reset();
    EXPECT_EQ(BriskSDK::Ad::AdMgr::Instance(), nullptr) << "the facade went with its world";
    // The systems end here, after their world: each was told and let go of it.
}

TEST(Teardown, TheSystemsMayEndBeforeTheirWorld) {
    auto world = std::make_unique<engine::World>();
    {
        Systems systems(*world);
        Populate(*world);
    }
    EXPECT_EQ(world->GetService<engine::PhysicsWorld>(), nullptr) << "each system took itself out";
    EXPECT_EQ(world->GetService<engine::UiSystem>(), nullptr);
    world->Frame();  // a frame without the systems still runs
}

}  // namespace
