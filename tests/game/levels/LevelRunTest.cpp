// A level played end to end, headless, on the shipped scenes: the garage's level select chooses
// level 1, the driving scene opens in level mode (no traffic, the parking car at the layout's
// start, the level display up), the level's recorded script wins it through the on-screen
// controls, the success screen shows, the store counts the win and unlocks level 2, and Next
// opens level 2. And the fail path: a level with a time limit left alone until the time is up
// fails, and Retry plays the same level again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameMgr.h"
#include "game/driving/CarAI.h"
#include "game/driving/GamePlay.h"
#include "game/driving/InputSystem.h"
#include "game/driving/ParkingCar.h"
#include "game/levels/LevelCounters.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/ParkingManager.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/LevelHud.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::PlayerPrefs;

class LevelRun : public garagetest::GarageFixture {
protected:
    void SetUp() override {
        standInDrivingScene_ = false;
        GarageFixture::SetUp();
        input_ = engine::InstallInput(world());  // the shipped key bindings: keys press controls
        engine::Random::InitState(1);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    /// From the menu through the garage (its Missions button) to the level select, then a tap on
    /// the tile of `level`.
    void ChooseLevel(int level) {
        ToGarage();
        ASSERT_TRUE(Tap("btnMissions"));
        Frames(1);
        LevelView* view = LevelViewPresenter::Instance->GetView();
        ASSERT_TRUE(view->PanelShown());
        UILevel* tile = view->AllUILevel.at(level - 1).get();
        ASSERT_NE(tile, nullptr);
        TapOn(tile->btnBg->gameObject());
    }
    static engine::GameObject* Layout() {
        auto* loader = engine::FindObjectOfType<LevelLoader>();
        return loader ? loader->Current() : nullptr;
    }
    static bool FailUp() {
        FailViewPresenter* fail = FailViewPresenter::Instance.get();
        return fail && fail->GetView()->PanelShown();
    }
    static bool SuccessUp() {
        SuccessViewPresenter* success = SuccessViewPresenter::Instance.get();
        return success && success->GetView()->PanelShown();
    }
    static std::string HudText(const char* path) {
        engine::Transform* t = LevelHud::Instance->transform()->Find(path);
        engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<missing>";
    }
    /// The level mode as a player finds it when the level `n` opens.
    void ExpectLevelOpened(int n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(GameMgr::Instance->levelMode);
        engine::GameObject* layout = Layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name().rfind("Level" + std::to_string(n) + "(", 0), 0u) << layout->name();
        ParkingCar* car = engine::FindObjectOfType<ParkingCar>();
        ASSERT_NE(car, nullptr) << "the parking car drives the level";
        EXPECT_TRUE(car->CompareTag("Player"));
        EXPECT_EQ(InputSystem::inputSystem->parkingCar.get(), car);
        const engine::Vector3 start = layout->transform()->Find("CarStart")->position();
        EXPECT_LT((car->transform()->position() - start).magnitude(), 0.5f) << "at CarStart";
        EXPECT_EQ(engine::FindObjectOfType<CarAI>(), nullptr) << "no traffic";
        EXPECT_FALSE(GameInfoViewPresenter::Instance->GetView()->PanelShown())
            << "no score or speed display";
        EXPECT_TRUE(LevelHud::Instance->panel->activeInHierarchy());
        EXPECT_EQ(GameViewPresenter::Instance->GetView()->GetText("txtMisson")->text(),
                  "MISSION " + std::to_string(n));
        // The clock plate is centred, or left of centre beside the time limit's plate.
        bool limited = false;
        for (const ParkingManager* m : layout->GetComponentsInChildren<ParkingManager>(true)) {
            limited = limited || m->timeLimit;
        }
        const engine::RectTransform* clock = LevelHud::Instance->clockPlate.get();
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(LevelHud::Instance->timeLimitPanel->activeSelf(), limited);
        EXPECT_FLOAT_EQ(clock->pivot().x, limited ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(clock->anchoredPosition().x, limited ? -6.0f : 0.0f);
    }
};

TEST_F(LevelRun, LevelOneChosenWonByItsScriptUnlocksLevelTwoAndNextOpensIt) {
    OpenGarage();
    ChooseLevel(1);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Highway" && Layout(); }, 4.0))
        << "the tile opens the driving scene with the level's layout";
    Frames(2);
    ExpectLevelOpened(1);
    EXPECT_EQ(HudText("Panel/StartCountdown/Three"), "3");

    ASSERT_TRUE(input_->PlayScript(LR_SOURCE_DIR "/tests/game/levels/scripts/level1.jsonl"));
    ASSERT_TRUE(RunUntil(SuccessUp, 20.0)) << "the script wins level 1";
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalPassed), 1);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("STR_LEVEL", -1), 2) << "level 2 unlocked in the store";
    EXPECT_EQ(player().GetStars(1), 3) << "no collision: three stars";
    EXPECT_NE(HudText("Panel/Clock/txtClock"), "00 : 00 : 00") << "the course clock ran";
    EXPECT_FALSE(GameViewPresenter::Instance->GetView()
                     ->GetButton("btnPause")
                     ->gameObject()
                     ->activeInHierarchy())
        << "the driving controls are put away";

    ASSERT_TRUE(Tap("btnNext"));
    ASSERT_TRUE(RunUntil([] { return Layout() && Layout()->name().rfind("Level2(", 0) == 0; }, 3.0))
        << "Next plays level 2";
    Frames(2);
    ExpectLevelOpened(2);
}

TEST_F(LevelRun, TimeLimitRunsOutWithNoInputFailsAndRetryPlaysTheSameLevel) {
    OpenGarage();
    player().level(4);
    ChooseLevel(4);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Highway" && Layout(); }, 4.0));
    Frames(2);
    ExpectLevelOpened(4);
    const std::int64_t firstLayout = Layout()->GetInstanceID();
    EXPECT_EQ(HudText("Panel/TimeLimit/txtTimeLimit").substr(0, 3), "00:");

    ASSERT_TRUE(RunUntil(FailUp, 40.0)) << "the 0:30 limit runs out";
    EXPECT_FALSE(SuccessUp());
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalPassed), 0);
    EXPECT_EQ(HudText("Panel/TimeLimit/txtTimeLimit"), "00:00");
    ParkingCar* car = engine::FindObjectOfType<ParkingCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->body()->isKinematic()) << "the car is held";
    EXPECT_EQ(PlayerPrefs::GetInt("STR_LEVEL", -1), 4) << "nothing unlocked";
    Frames(30);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1) << "counted once";

    ASSERT_TRUE(Tap("btnRestart"));
    ASSERT_TRUE(RunUntil([&] { return Layout() && Layout()->GetInstanceID() != firstLayout; }, 3.0))
        << "Retry reloads the driving scene";
    Frames(2);
    ExpectLevelOpened(4);
    EXPECT_FALSE(FailUp());
    EXPECT_EQ(HudText("Panel/TimeLimit/txtTimeLimit").substr(0, 4), "00:2")
        << "the limit starts again";
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
}

}  // namespace
