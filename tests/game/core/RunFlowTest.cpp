// The run flow of GameMgr against a stand-in car and stand-in screens: filling the car, the
// per-frame bookkeeping and boost, the crash, continuing, retrying and starting a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/core/RunScreens.h"
#include "game/core/SetManager.h"
#include "tests/game/core/SpineFixture.h"

using engine::GameObject;

namespace {

struct TestCar : RunCar {
    float kmh = 0.0f;
    float CurrentSpeed() const override { return kmh; }
};

/// Calls GameUpdate every frame, as the driving scene's bootstrap does.
struct RunDriver : engine::Behaviour {
    void Update() override { GameMgr::Instance->GameUpdate(); }
};

/// Records what the run flow asks of the screens.
struct TestScreens : RunScreens {
    std::vector<std::string> calls;
    float gauge = -1.0f;
    int shownScore = -1;
    float shownSpeed = -1.0f;
    int shownGear = -1;
    struct Over {
        int score = -1, coins = -1, best = -1;
    } over;

    void ShowGameView(bool show) override { calls.push_back(show ? "game+" : "game-"); }
    void ShowBroken(bool show) override { calls.push_back(show ? "broken+" : "broken-"); }
    void UpdateImgFull(float fuel) override { gauge = fuel; }
    void ShowGameInfo(bool show) override { calls.push_back(show ? "info+" : "info-"); }
    void GameInfoScore(int score) override { shownScore = score; }
    void GameInfoSpeed(float speed) override { shownSpeed = speed; }
    void GameInfoGear(int gear) override { shownGear = gear; }
    engine::Ref<engine::Sprite> CarPicture(int carId) override {
        calls.push_back("picture" + std::to_string(carId));
        return nullptr;
    }
    void ShowOver() override { calls.push_back("over+"); }
    void UpdateOverInfo(engine::Ref<engine::Sprite>, int score, int coins, int best) override {
        calls.push_back("overinfo");
        over = {score, coins, best};
    }
};

class RunFlow : public spinetest::SpineFixture {
protected:
    void SetUp() override {
        SpineFixture::SetUp();
        spinetest::CreateServices();
        RunScreens::Install(&screens_);
        GameObject* go = GameObject::Create("PlayerCar");
        car_ = go->AddComponent<TestCar>();
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        car_->Body = body->transform();
        car_->backCamera = GameObject::Create("CameraBack");
        car_->fullAudioSource = go->AddComponent<engine::AudioSource>();
        car_->fullAudioSource->playOnAwake = false;
        clip_ = engine::AudioClip::Create("dq", std::vector<std::int16_t>(8000, 100), 1, 8000);
        car_->fullAudioSource->clip = clip_.get();
        mgr().lineCarControl = car_;
    }
    GameMgr& mgr() { return *GameMgr::Instance; }

    TestScreens screens_;
    TestCar* car_ = nullptr;
    std::unique_ptr<engine::AudioClip> clip_;
};

TEST_F(RunFlow, InitPlayerFillsTheCarAndStartsARun) {
    Car& current = *CarManager::Instance->cars[2];
    current.FuelLevel(1);
    current.SpeedLevel(3);
    CarManager::Instance->currentCar = &current;
    SetManager::Instance->UseMirrors(false);
    GameObject* staleMirror = GameObject::Create("OldMirror");
    SetManager::Instance->mirrorList.push_back(staleMirror);
    mgr().score = 35;
    mgr().coins = 98;
    mgr().useFull = true;
    Frames(30);

    mgr().InitPlayer();
    EXPECT_FLOAT_EQ(car_->MaxSpeed, 190.0f);
    EXPECT_FLOAT_EQ(car_->Brake, 8.0f);
    EXPECT_FLOAT_EQ(car_->Acc, 4.0f);
    EXPECT_FLOAT_EQ(car_->Fuel, 6.0f);
    EXPECT_FLOAT_EQ(screens_.gauge, 6.0f);
    ASSERT_EQ(SetManager::Instance->mirrorList.size(), 1u);
    EXPECT_FALSE(car_->backCamera->activeSelf()) << "the stored mirror setting is applied";
    EXPECT_TRUE(staleMirror->activeSelf());
    EXPECT_EQ(mgr().score, 0);
    EXPECT_EQ(mgr().coins, 0);
    EXPECT_FALSE(mgr().useFull);
    EXPECT_FLOAT_EQ(mgr().startPlayTime, engine::Time::time());
}

TEST_F(RunFlow, EveryFrameCopiesSpeedMovesTheScoreTriggerAndDrainsTheBoost) {
    mgr().InitPlayer();
    GameObject* trigger = GameObject::Create("TriggerScore");
    mgr().triggerScoreCar = trigger;
    car_->transform()->position({1.5f, 0.0f, 42.0f});
    car_->kmh = 99.9f;
    car_->m_GearNum = 2;
    car_->Fuel = 0.05f;
    mgr().useFull = true;
    GameObject::Create("Driver")->AddComponent<RunDriver>();

    Frames(1);
    EXPECT_FLOAT_EQ(mgr().currentSpeed, 99.9f);
    EXPECT_FLOAT_EQ(screens_.shownSpeed, 99.9f);
    EXPECT_EQ(screens_.shownGear, 2);
    EXPECT_EQ(trigger->transform()->position(), (engine::Vector3{1.5f, 0.0f, 42.0f}));
    EXPECT_NEAR(car_->Fuel, 0.05f - 1.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(screens_.gauge, car_->Fuel);

    Frames(3);
    EXPECT_LE(car_->Fuel, 0.0f) << "the reserve runs out";
    const float empty = car_->Fuel;
    Frames(2);
    EXPECT_FLOAT_EQ(car_->Fuel, empty) << "an empty reserve is not drained further";
    EXPECT_FLOAT_EQ(screens_.gauge, empty);
}

TEST_F(RunFlow, BoostNeedsAReserve) {
    car_->Fuel = 2.0f;
    mgr().CarFull(true);
    EXPECT_TRUE(car_->useFull);
    EXPECT_TRUE(car_->fullAudioSource->isPlaying());
    mgr().CarFull(false);
    EXPECT_FALSE(car_->useFull);
    EXPECT_FALSE(car_->fullAudioSource->isPlaying());

    car_->Fuel = 0.0f;
    mgr().CarFull(true);
    EXPECT_FALSE(car_->useFull) << "an empty reserve gives no boost";
    EXPECT_FALSE(car_->fullAudioSource->isPlaying());
}

TEST_F(RunFlow, CrashKeepsTheBestScorePaysFourteenAndShowsTheResult) {
    Player& player = PlayerManager::Instance->player;
    player.Score(40);
    const struct {
        int score;
        int best;
    } cases[] = {{40, 40}, {41, 41}, {10, 41}};
    int wallet = player.coins();
    for (const auto& c : cases) {
        screens_.calls.clear();
        mgr().score = c.score;
        mgr().coins = 70;
        mgr().CarCollision();
        wallet += 14;
        EXPECT_EQ(player.Score(), c.best) << c.score;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_SCORE"), c.best) << c.score;
        EXPECT_EQ(player.coins(), wallet) << "a fixed 14, not the run's counter";
        EXPECT_EQ(screens_.over.score, c.score);
        EXPECT_EQ(screens_.over.coins, 70) << "the over screen shows the run's counter";
        EXPECT_EQ(screens_.over.best, c.best);
    }
    const std::vector<std::string> order = {"picture0", "game-", "info-", "over+", "overinfo"};
    EXPECT_EQ(screens_.calls, order);
}

TEST_F(RunFlow, ContinueResumesTheSameRun) {
    mgr().score = 25;
    mgr().coins = 70;
    mgr().over = true;
    car_->Body->localPosition({0.0f, 0.0f, -3.0f});
    car_->transform()->position({0.0f, 0.0f, 120.0f});
    engine::Time::timeScale(0.0f);

    mgr().CotinueGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mgr().over);
    EXPECT_EQ(car_->Body->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(car_->transform()->position(), (engine::Vector3{0.0f, 0.0f, 120.0f}));
    EXPECT_EQ(mgr().score, 25);
    EXPECT_EQ(mgr().coins, 70);
    const std::vector<std::string> order = {"broken-", "game+", "info+"};
    EXPECT_EQ(screens_.calls, order);
}

TEST_F(RunFlow, RetryReloadsTheActiveSceneAndStartGameLoadsTheDrivingScene) {
    world().scenes().SetBuildList({"Garage", "Highway"});
    world().scenes().RegisterScene("Garage", [] { GameObject::Create("GarageMarker"); });
    world().scenes().RegisterScene("Highway", [] { GameObject::Create("HighwayMarker"); });
    std::string error;
    ASSERT_TRUE(world().scenes().LoadNow("Highway", error)) << error;
    engine::Ref<GameObject> before = GameObject::Find("HighwayMarker");
    engine::Time::timeScale(0.0f);

    mgr().Retry();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_FALSE(before) << "the scene was loaded afresh";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Highway");

    ASSERT_TRUE(world().scenes().LoadNow("Garage", error)) << error;
    mgr().score = 5;
    mgr().coins = 14;
    mgr().over = true;
    Frames(10);
    mgr().StartGame();
    EXPECT_EQ(mgr().score, 0);
    EXPECT_EQ(mgr().coins, 0);
    EXPECT_FALSE(mgr().over);
    EXPECT_FLOAT_EQ(mgr().startPlayTime, engine::Time::time());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(RunFlow, WithoutTheCarOperationsAreRefusedAndLogged) {
    mgr().lineCarControl = nullptr;
    mgr().InitPlayer();
    mgr().GameUpdate();
    mgr().CarFull(true);
    EXPECT_EQ(log_.Count("needs the player's car"), 3);
}

TEST_F(RunFlow, WithoutScreensTheFlowGoesOnAndSaysSoOnce) {
    RunScreens::Install(nullptr);
    mgr().InitPlayer();
    mgr().UpdateScore();
    mgr().CarCollision();
    EXPECT_EQ(log_.Count("driving screens are not available"), 1);
    EXPECT_EQ(PlayerManager::Instance->player.coins(), 1014);
}

}  // namespace
