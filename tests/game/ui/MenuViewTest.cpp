// The menu in the shipped garage scene: every load of the scene opens on it with time running;
// Play leads to the garage and the garage's Back returns; More games and Exit open the SDK's
// more-games panel, Exit with its quit button.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/MenuViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

class Menu : public garagetest::GarageFixture {
protected:
    MenuView& view() { return *MenuViewPresenter::Instance->GetView(); }
    CarsView& garage() { return *CarsViewPresenter::Instance->GetView(); }
    /// A visible button of the SDK's panels by name.
    static bool PanelButton(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
};

TEST_F(Menu, TheGarageSceneOpensOnTheMenuAndPlayLeadsToTheGarageAndBack) {
    engine::Time::timeScale(0.0f);  // as a frozen over screen leaves it
    OpenGarage();
    EXPECT_TRUE(view().PanelShown());
    EXPECT_FALSE(garage().PanelShown());
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::HOME);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log_.Contains("Quor++GameStart"));
    EXPECT_FALSE(garage().CarPos->gameObject()->activeSelf()) << "no car until the garage shows";

    ToGarage();
    EXPECT_FALSE(view().PanelShown());
    EXPECT_TRUE(garage().PanelShown());
    EXPECT_TRUE(garage().CarPos->gameObject()->activeSelf());
    EXPECT_TRUE(garage().CurrCarObj);

    ASSERT_TRUE(Tap("btnBack"));
    EXPECT_TRUE(view().PanelShown());
    EXPECT_FALSE(garage().PanelShown());
    EXPECT_FALSE(garage().CurrCarObj) << "the model leaves the stand with the garage";
    EXPECT_FALSE(garage().CarPos->gameObject()->activeSelf());
}

TEST_F(Menu, MoreGamesAndExitOpenTheMoreGamesPanelExitWithItsQuitButton) {
    OpenGarage();
    ASSERT_TRUE(Tap("btnMore"));
    EXPECT_TRUE(PanelButton("BtnClose"));
    EXPECT_FALSE(PanelButton("BtnExit"));
    ASSERT_TRUE(Tap("BtnClose"));
    EXPECT_FALSE(PanelButton("BtnClose"));

    ASSERT_TRUE(Tap("btnExit"));
    EXPECT_TRUE(PanelButton("BtnExit"));
}

}  // namespace
