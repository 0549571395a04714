// The driving scene's bootstrap: it puts the current car on the road at its own place, hands it
// to the game manager (statistics filled) and to the spawner group, and a scene that lacks the
// road's recycler or its spawn points still starts, saying what is missing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/driving/GamePlay.h"
#include "game/driving/LineCarControl.h"
#include "game/driving/SpawnParent.h"

namespace {

using engine::GameObject;

// Has its own setup instead of using DrivingFixture because the test builds the scene itself:
// there is no sound manager here, and no frame runs before the test body.
class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterInputTypes();
        engine::RegisterUiTypes();
        engine::RegisterAudioTypes();
        RegisterGameTypes();
        // Services and preferences outlive a single test, so they are cleared before the managers
        // are made. The current car is then the default one and not a choice saved by another
        // test.
        GameServices::Shutdown();
        engine::PlayerPrefs::DeleteAll();
        engine::WorldOptions options;
        options.assetsDir = LR_SOURCE_DIR "/assets";  // the shipped car prefabs
        world_ = std::make_unique<engine::World>(options);
        audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
        physics_ = engine::InstallPhysics(*world_);
        GameServices::Adopt(std::make_unique<CarManager>());
        GameServices::Adopt(std::make_unique<PlayerManager>());
        GameServices::Adopt(std::make_unique<SetManager>());
        GameServices::Adopt(std::make_unique<GameMgr>());
        GameServices::Adopt(std::make_unique<ResManager>());
    }
    void TearDown() override {
        // Empties the scene while the services still exist, so components that use a manager as
        // they are destroyed can still find it. Physics and audio follow, and the world they were
        // installed on goes last.
        world_->Clear();
        GameServices::Shutdown();
        engine::PlayerPrefs::DeleteAll();
        physics_.reset();
        audio_.reset();
        world_.reset();
    }

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    // Constructed with the fixture, before SetUp runs, so the counts at the end of the test cover
    // messages from the setup as well.
    engine::LogCapture log_;
};

TEST_F(GamePlayTest, PutsTheCurrentCarOnTheRoadEvenWithoutRoadOrSpawnPoints) {
    GameMgr& mgr = *GameMgr::Instance;
    mgr.over = true;  // left over from a crashed run
    // The group deliberately gets no spawn points, and no RoadSetting is created anywhere in the
    // scene. These are the two gaps the log is checked for at the end.
    GameObject* group = GameObject::Create("SpawnParent");
    auto* spawner = group->AddComponent<SpawnParent>();
    GameObject* go = GameObject::Create("GamePlay");
    go->transform()->position({2.0f, 0.0f, 30.0f});
    // Kept inactive until spawnParent is assigned, so the bootstrap wakes with its spawner already
    // wired. The position is set beforehand too, because that is where the car has to appear.
    go->SetActive(false);
    go->AddComponent<GamePlay>()->spawnParent = spawner;
    go->SetActive(true);
    world_->RunFrames(2);

    LineCarControl* car = mgr.lineCarControl.get();
    ASSERT_NE(car, nullptr);
    // The "(Clone)" suffix shows that the car is an instantiated copy of the prefab named after
    // the current car.
    EXPECT_EQ(car->gameObject()->name(), CarManager::Instance->currentCar->name + "(Clone)");
    EXPECT_EQ(spawner->play.get(), car->gameObject());
    // The prefab's speed must match the statistics held by CarManager, which shows that the game
    // manager filled them in after the spawn.
    EXPECT_FLOAT_EQ(car->MaxSpeed, CarManager::Instance->currentCar->MaxSpeed());
    const engine::Vector3 at = car->transform()->position();
    // Only x and z are compared with the GamePlay object's place; the height is left open, as
    // physics may already have moved the car in those two frames.
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, 30.0f, 1e-3f);
    EXPECT_FALSE(mgr.over);
    EXPECT_TRUE(GamePlay::Instance->run.begun());
    // Exactly one message for each gap: the scene has to report what it lacks, but not repeat it
    // on every frame.
    EXPECT_EQ(log_.Count("has no RoadSetting"), 1);
    EXPECT_EQ(log_.Count("has no spawn points"), 1);
}

}  // namespace
