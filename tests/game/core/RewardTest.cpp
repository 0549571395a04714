// The game's reward receiver: a rewarded video revives the run in the driving scene and pays
// coins in the garage; the bootstrap installs it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameContext.h"
#include "game/core/GameInterfaceImp.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "legacy/bridge/GameInterface.h"

using engine::GameObject;

namespace {

// Both scenes hold nothing but a GameContext, so loading either one runs the same bootstrap and
// the tests differ only in which scene is active.
class Reward : public ::testing::Test {
protected:
    void SetUp() override {
        // Services, receiver and preferences are process-wide, so whatever an earlier test left
        // must go before this world is built.
        Reset();
        RegisterGameTypes();
        world_ = std::make_unique<engine::World>();
        world_->scenes().SetBuildList({"Garage", "Highway"});
        for (const char* name : {"Garage", "Highway"}) {
            world_->scenes().RegisterScene(
                name, [] { GameObject::Create("GameContext")->AddComponent<GameContext>(); });
        }
    }
    void TearDown() override {
        // The services and the receiver are released while the world still exists; the world goes
        // last.
        Reset();
        world_.reset();
    }
    static void Reset() {
        GameServices::Shutdown();
        GameInterface::SetInterface(nullptr);
        engine::PlayerPrefs::DeleteAll();
    }
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world_->scenes().LoadNow(scene, error)) << error;
    }
    std::unique_ptr<engine::World> world_;
    engine::LogCapture log_;
};

TEST_F(Reward, TheBootstrapInstallsTheGamesReceiver) {
    Load("Garage");
    EXPECT_NE(dynamic_cast<GameInterfaceImp*>(GameInterface::gameInterface.get()), nullptr);
}

TEST_F(Reward, InTheDrivingSceneTheRewardContinuesTheRun) {
    Load("Highway");
    GameMgr& mgr = *GameMgr::Instance;
    // The state after a crash is set by hand: run over, clock frozen, and a non-zero score that
    // would reveal an unwanted reset.
    mgr.over = true;
    mgr.score = 30;
    engine::Time::timeScale(0.0f);
    const int wallet = PlayerManager::Instance->player.coins();

    // The same call with the same amount is made in the garage test; the active scene decides what
    // it does.
    GameInterface::gameInterface->AddCoins(5000);
    EXPECT_FALSE(mgr.over);
    EXPECT_EQ(mgr.score, 30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerManager::Instance->player.coins(), wallet) << "a revive, not coins";
}

TEST_F(Reward, InTheGarageTheRewardPaysCoins) {
    Load("Garage");
    GameInterface::gameInterface->AddCoins(5000);
    // SetUp emptied the preferences, so the wallet starts at its default of 1000, and 1000 + 5000
    // = 6000. The store must hold the new total as well as the player.
    EXPECT_EQ(PlayerManager::Instance->player.coins(), 6000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_COINS"), 6000);
    EXPECT_FALSE(GameMgr::Instance->over);
}

}  // namespace
