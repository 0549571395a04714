// The singleton bases, the bootstrap component and the legacy run-state hooks.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/CarManager.h"
#include "game/core/GameContext.h"
#include "game/core/GameInterfaceImp.h"
#include "game/core/GameManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/core/Single.h"
#include "game/core/SingleMono.h"
#include "legacy/bridge/GameInterface.h"
#include "legacy/bridge/GameR.h"
#include "tests/game/core/SpineFixture.h"

using engine::GameObject;

namespace {

// Tests the singleton bases, the GameContext bootstrap and the static GameManager hooks through
// the state they leave behind. Flaky, Counted and Screen are small probes: one fails its first
// construction, one counts constructions, one publishes itself as a component. The bootstrap tests
// load a Garage scene whose callback creates a single GameContext, then read the static instances
// the context has set. The counters in Flaky and Counted are static and not reset between tests,
// so their exact values rely on one test alone using each type.
struct Flaky : Single<Flaky> {
    static inline std::atomic<int> attempts{0};
    Flaky() {
        // The count goes up before the throw, so a failed construction counts too: attempt 1
        // throws, attempt 2 succeeds, and the total is 2.
        if (++attempts == 1) {
            throw std::runtime_error("first creation fails");
        }
    }
};

struct Counted : Single<Counted> {
    // Atomic because Instance() is called from eight threads; if two constructions did overlap, a
    // plain int could lose one and hide the error.
    static inline std::atomic<int> made{0};
    Counted() { ++made; }
};

// Inside this file the bare name Screen means this component; the platform class has to be written
// engine::Screen.
struct Screen : SingleMono<Screen> {};

class Bootstrap : public spinetest::SpineFixture {
protected:
    // Only registers the scene. Each test loads it itself, so it can first set values that the
    // bootstrap is expected to read or overwrite.
    void SetUp() override {
        SpineFixture::SetUp();
        world().scenes().SetBuildList({"Garage", "Highway"});
        world().scenes().RegisterScene(
            "Garage", [] { GameObject::Create("GameContext")->AddComponent<GameContext>(); });
    }
    // A failed ASSERT here returns from this helper only, not from the test that called it.
    void LoadGarage() {
        std::string error;
        ASSERT_TRUE(world().scenes().LoadNow("Garage", error)) << error;
    }
};

TEST_F(Bootstrap, SingleIsCreatedOnceAndAFailedCreationLeavesItUnset) {
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    // The exception must leave no stored instance and no lock held, or this second call could not
    // build the object.
    Flaky* made = Flaky::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Flaky::Instance(), made);
    EXPECT_EQ(Flaky::attempts, 2);

    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own slot without a lock.
    std::vector<Counted*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&seen, i] { seen[i] = Counted::Instance(); });
    }
    // Joining before the checks makes every slot's write visible to this thread.
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(Counted::made, 1);
    for (Counted* p : seen) {
        EXPECT_EQ(p, seen.front());
    }
    GameServices::Shutdown();
    EXPECT_NE(Counted::Instance(), seen.front()) << "ended with the services, made anew";
    // One construction before the shutdown and one after it make 2.
    EXPECT_EQ(Counted::made, 2);
}

TEST_F(Bootstrap, SingleMonoPublishesTheLatestWokenComponent) {
    auto* first = GameObject::Create("A")->AddComponent<Screen>();
    EXPECT_EQ(Screen::Instance.get(), first);
    auto* second = GameObject::Create("B")->AddComponent<Screen>();
    EXPECT_EQ(Screen::Instance.get(), second);
    // Destroyed at once, so no frame has to pass before the check. The first component is still
    // alive but does not become the instance again.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(Screen::Instance) << "a weak reference: null once its component is gone";
}

TEST_F(Bootstrap, ContextCreatesTheServicesInOrderAndSetsUpTheProcess) {
    // Set before the load because the bootstrap copies it into GameR::packageName while the scene
    // is being created.
    engine::Application::identifier("com.example.lanerunner");
    // Starts from a stopped clock, so the 1.0 expected below can only come from the bootstrap
    // resetting it.
    engine::Time::timeScale(0.0f);
    LoadGarage();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(GameR::packageName, "com.example.lanerunner");
    // The cast checks the concrete type, and a null receiver fails as well, since casting null
    // gives null.
    EXPECT_NE(dynamic_cast<GameInterfaceImp*>(GameInterface::gameInterface.get()), nullptr)
        << "the game's reward receiver is installed";
    EXPECT_TRUE(CarManager::Instance && PlayerManager::Instance && SetManager::Instance &&
                GameMgr::Instance && ResManager::Instance);
    EXPECT_EQ(GameMgr::Instance->garageName, "Garage");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NE(GameContext::gameContext.get(), nullptr);
}

TEST_F(Bootstrap, SecondContextInTheSameSceneDestroysItself) {
    LoadGarage();
    GameContext* first = GameContext::gameContext.get();
    GameInterface* receiver = GameInterface::gameInterface.get();
    // A weak reference, so the test can see the object go; a raw pointer would stay non-null after
    // the destruction.
    engine::Ref<GameObject> second = GameObject::Create("Another");
    second->AddComponent<GameContext>();
    EXPECT_EQ(GameContext::gameContext.get(), first);
    // The duplicate is destroyed in the course of a frame, not inside AddComponent, so the check
    // has to wait for one.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameInterface::gameInterface.get(), receiver) << "nothing of the bootstrap ran twice";
}

TEST_F(Bootstrap, ReloadingTheGarageKeepsOneSetOfServices) {
    LoadGarage();
    CarManager* cars = CarManager::Instance;
    PlayerManager* players = PlayerManager::Instance;
    GameMgr* mgr = GameMgr::Instance;
    // Added to the 1000 coins of a fresh wallet, which gives the 1250 expected after the reload.
    players->AddCoins(250);
    // Moves the choice from car 0 to car 1, so a manager set back to its starting state would show
    // up below.
    cars->GetNextCar();
    // Compared by instance id: the new context may be allocated where the old one was.
    const std::int64_t before = GameContext::gameContext->GetInstanceID();

    // The load is carried out by the next frame, so the old context is still in place until
    // Frames(1) has run.
    engine::SceneManager::LoadScene("Garage");
    Frames(1);
    ASSERT_NE(GameContext::gameContext.get(), nullptr);
    EXPECT_NE(GameContext::gameContext->GetInstanceID(), before)
        << "the new scene's context took over";
    EXPECT_EQ(CarManager::Instance, cars);
    EXPECT_EQ(PlayerManager::Instance, players);
    EXPECT_EQ(GameMgr::Instance, mgr);
    EXPECT_EQ(players->player.coins(), 1250);
    EXPECT_EQ(cars->currentCar, cars->cars[1].get());
}

TEST_F(Bootstrap, LegacyStateHooks) {
    // GameStart and ExitMenu both lead to MENU, so only the logged line tells those two hooks
    // apart.
    const struct {
        std::function<void()> hook;
        GameStateQuor state;
        const char* line;
    } cases[] = {
        {GameManager::GameStart, GameStateQuor::MENU, "Quor++GameStart"},
        {GameManager::LoadGame, GameStateQuor::GAMEPLAY, "Quor++LoadGame"},
        {GameManager::GamePause, GameStateQuor::PAUSE, "Quor++GamePause"},
        {GameManager::GameOver, GameStateQuor::GAMEOVER, "Quor++GameOver"},
        {GameManager::ExitGame, GameStateQuor::EXIT, "Quor++ExitGame"},
        {GameManager::ExitMenu, GameStateQuor::MENU, "Quor++ExitMenu"},
    };
    for (const auto& c : cases) {
        // Cleared for each hook, so a size of 1 proves that this hook wrote exactly one line.
        log_.Clear();
        c.hook();
        EXPECT_EQ(GameR::gameState, c.state) << c.line;
        ASSERT_EQ(log_.Entries().size(), 1u) << c.line;
        EXPECT_EQ(log_.Entries()[0].text, c.line);
    }
    GameManager::SetGameState(GameStateQuor::NONE);
    EXPECT_EQ(GameR::gameState, GameStateQuor::NONE);
    GameManager::SetPackage("com.example.other");
    EXPECT_EQ(GameR::packageName, "com.example.other");

    log_.Clear();
    GameManager::GetFreeCoint();
    // Guards the index below: reading entry 0 of an empty log would be undefined.
    ASSERT_FALSE(log_.Entries().empty());
    EXPECT_EQ(log_.Entries()[0].text, "Quor++GetFreeCoint");
    // Searched for in the whole log because the bridge's message comes after the hook's own line.
    EXPECT_TRUE(log_.Contains("starting it for this request"))
        << "the free-coins hook asks the bridge for a rewarded video";
}

}  // namespace
