// A player's first session end to end, headless, through recorded input on the shipped scenes:
// the menu, the garage, buying car 1, upgrading its speed, Play, a run held at full throttle
// until it crashes into traffic, the over screen, and back to the garage, which opens on the
// menu again. The store holds what the session earned and spent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/MenuViewPresenter.h"
#include "game/ui/OverViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::PlayerPrefs;

class GarageRun : public garagetest::GarageFixture {
protected:
    void SetUp() override {
        standInDrivingScene_ = false;  // the real driving scene this time
        GarageFixture::SetUp();
        engine::Random::InitState(1);
    }
    void Play(const char* script) {
        input_->PlayScript(engine::InputScript::Parse(script, "session.jsonl"));
    }
    /// Runs frames until `done` holds, at most `seconds` of simulated time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    static bool OverScreenUp() {
        OverViewPresenter* over = OverViewPresenter::Instance.get();
        return over && over->GetView()->PanelShown();
    }
};

TEST_F(GarageRun, MenuGarageBuyUpgradePlayCrashOverAndBackToTheGarage) {
    PlayerPrefs::SetInt("STR_COINS", 20000);
    OpenGarage();
    Play(R"({"t": 0.3, "type": "tap", "button": "btnPlay"}
{"t": 0.6, "type": "tap", "button": "btnNextCar"}
{"t": 0.9, "type": "tap", "button": "btnBuyCar"}
{"t": 1.2, "type": "tap", "button": "btnUpSpeed"}
{"t": 1.5, "type": "tap", "button": "btnPlay"}
{"t": 3.6, "type": "touchDown", "id": 2, "button": "btnThrottleG"}
)");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Highway"; }, 4.0))
        << "Play leads to the driving scene";
    EXPECT_EQ(PlayerPrefs::GetString("C.active1"), "false") << "car 1 bought";
    EXPECT_EQ(PlayerPrefs::GetInt("INT_SPEEDLEVEL1", -1), 1) << "and its speed upgraded";
    EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS", -1), 4000);
    ASSERT_TRUE(RunUntil([] { return GameMgr::Instance->lineCarControl; }, 1.0));
    EXPECT_FLOAT_EQ(GameMgr::Instance->lineCarControl->MaxSpeed, 141.0f) << "the car driven";

    ASSERT_TRUE(RunUntil(OverScreenUp, 90.0)) << "a crash into traffic ends the run";
    const int score = GameMgr::Instance->score;
    EXPECT_TRUE(GameMgr::Instance->over);
    // Whatever ad the crash brought is closed, the pedal let go, the offer to continue declined
    // and the over screen left for the garage.
    Play(R"({"t": 0.2, "type": "tap", "button": "BtnClose"}
{"t": 0.4, "type": "touchUp", "id": 2}
{"t": 0.8, "type": "tap", "button": "btnCancel"}
{"t": 1.2, "type": "tap", "button": "btnMenu"}
)");
    ASSERT_TRUE(RunUntil(
        [] {
            return ActiveScene() == "Garage" && MenuViewPresenter::Instance &&
                   MenuViewPresenter::Instance->GetView()->PanelShown();
        },
        3.0))
        << "back in the garage, on its menu";

    EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS", -1), 4000 + 14) << "a crash pays 14 coins";
    EXPECT_EQ(PlayerPrefs::GetInt("STR_SCORE", -1), score) << "the first run is the best";
    EXPECT_EQ(PlayerPrefs::GetInt("isPlayedGameStr", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("C.active1"), "false");
    EXPECT_EQ(PlayerPrefs::GetInt("INT_SPEEDLEVEL1", -1), 1);
    EXPECT_EQ(player().tCoins, 4014);
}

}  // namespace
