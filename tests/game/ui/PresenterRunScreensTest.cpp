// The run flow's screens as the screen layer carries them out: presenters reached through their
// Instance, scenes without a screen skipped, car pictures by id within the scene's list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"  // complete type for Ref<Sprite> only; nothing is drawn
#include "game/core/RunScreens.h"
#include "game/driving/GamePlay.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/GameViewPresenter.h"

using engine::GameObject;

namespace {

class Screens : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameUiTypes(); }
    void TearDown() override { RunScreens::Install(nullptr); }
    engine::World world_;
    engine::LogCapture log_;
};

TEST_F(Screens, MissingScreensAreSkippedAndStubsSayTheyAreNotBuilt) {
    RunScreens& screens = RunScreens::Current();
    screens.ShowGameView(true);
    screens.GameInfoSpeed(50.0f);
    EXPECT_TRUE(log_.Entries().empty()) << "no presenter in this scene: nothing to do";

    GameObject::Create("GameView")->AddComponent<GameViewPresenter>();
    screens.ShowGameView(true);
    screens.ShowBroken(false);
    EXPECT_EQ(log_.Count("the driving screen is not available yet"), 1);
}

TEST_F(Screens, CarPicturesComeFromTheDrivingSceneById) {
    RunScreens& screens = RunScreens::Current();
    EXPECT_FALSE(screens.CarPicture(0)) << "no driving scene";
    GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    ASSERT_TRUE(GamePlay::Instance);
    GamePlay::Instance->sprites.resize(2);
    EXPECT_FALSE(screens.CarPicture(5)) << "an id beyond the list is no picture";
    EXPECT_FALSE(screens.CarPicture(-1));
}

}  // namespace
