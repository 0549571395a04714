// The level select in the shipped garage scene: its tiles for a fresh and for a progressed player,
// a locked tile that does nothing, an open one (and Play) that stores the level and starts the
// driving scene, paging that stays on the one page of ten levels, and tiles rebuilt on reopening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/LevelViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::PlayerPrefs;

class LevelSelect : public garagetest::GarageFixture {
protected:
    /// Garage, then its Missions button.
    void OpenLevels() {
        // The scene opens on the menu, so the step to the garage must come before its Missions
        // button can be tapped. A failed ASSERT here leaves this helper but not the calling test.
        OpenGarage();
        ToGarage();
        ASSERT_TRUE(Tap("btnMissions"));
    }
    LevelView& view() { return *LevelViewPresenter::Instance->GetView(); }
    // Levels count from 1 and the list from 0: level 1 is entry 0.
    UILevel& TileOf(int level) { return *view().AllUILevel.at(level - 1); }
    static int StarsShown(const UILevel& tile) {
        int n = 0;
        for (const auto& star : tile.imgStars) {
            // Reads the star's own flag, so the count does not depend on whether its parents are
            // visible.
            n += star->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(LevelSelect, TilesShowAFreshAndAProgressedPlayer) {
    struct Case {
        const char* who;
        int unlocked;
        std::vector<int> stars;  // of levels 1, 2, ...
    };
    // The progressed player has four levels open but stars for three, which covers a tile that is
    // unlocked and has none.
    for (const Case& c : {Case{"fresh", 1, {}}, Case{"progressed", 4, {3, 2, 1}}}) {
        SCOPED_TRACE(c.who);
        // The prefs are cleared and written before the services shut down, so the list built next
        // reads this case's values and nothing from the case before.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("STR_LEVEL", c.unlocked);
        for (size_t i = 0; i < c.stars.size(); ++i) {
            PlayerPrefs::SetInt("STR_STAR" + std::to_string(i + 1), c.stars[i]);
        }
        GameServices::Shutdown();  // the level list is built once per process
        OpenLevels();
        EXPECT_TRUE(view().PanelShown());
        EXPECT_FALSE(CarsViewPresenter::Instance->GetView()->PanelShown());
        EXPECT_EQ(GameMgr::Instance->GameState(), GameState::LEVEL);
        EXPECT_EQ(TextOf(view(), "txtPlayerCoin"), "1000");
        ASSERT_EQ(view().AllUILevel.size(), 10u);
        EXPECT_EQ(view().LevelParent->childCount(), 10);
        for (int level = 1; level <= 10; ++level) {
            const UILevel& tile = TileOf(level);
            EXPECT_EQ(tile.txtLevel->text(), std::to_string(level));
            // The last unlocked level has no lock: with 4 unlocked, tile 4 is open and tile 5
            // locked.
            EXPECT_EQ(tile.imgLock->gameObject()->activeSelf(), level > c.unlocked) << level;
            const size_t i = static_cast<size_t>(level - 1);
            // Levels past the end of the list expect no stars: level 4 has index 3, which is not
            // below the size of 3.
            EXPECT_EQ(StarsShown(tile), i < c.stars.size() ? c.stars[i] : 0) << level;
        }
    }
}

TEST_F(LevelSelect, ALockedTileDoesNothingAnOpenOneStartsItsLevel) {
    PlayerPrefs::SetInt("STR_LEVEL", 3);
    OpenLevels();
    TapOn(TileOf(5).btnBg->gameObject());
    // One frame is enough for an open tile to change the scene, so two would reveal a load started
    // by the locked one.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Garage");
    EXPECT_EQ(player().curLevel, 1);

    TapOn(TileOf(2).btnBg->gameObject());
    // The level is stored during the tap itself; the scene follows a frame later.
    EXPECT_EQ(player().curLevel, 2);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Highway");
}

TEST_F(LevelSelect, PlayStartsTheHighestUnlockedLevel) {
    PlayerPrefs::SetInt("STR_LEVEL", 4);
    OpenLevels();
    ASSERT_TRUE(Tap("btnPlay"));
    EXPECT_EQ(player().curLevel, 4);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Highway");
}

TEST_F(LevelSelect, TenLevelsMakeOnePageAndReopeningRebuildsItsTiles) {
    OpenLevels();
    // Kept to compare addresses: a rebuilt page would put other tile objects in the list.
    UILevel* first = &TileOf(1);
    ASSERT_TRUE(Tap("btnNext"));
    ASSERT_TRUE(Tap("btnPre"));
    EXPECT_EQ(&TileOf(1), first) << "no other page: the tiles stay as they are";

    ASSERT_TRUE(Tap("btnBack"));
    EXPECT_FALSE(view().PanelShown());
    EXPECT_TRUE(CarsViewPresenter::Instance->GetView()->PanelShown()) << "back to the garage";
    // Closing empties both the list and the parent object, so the reopened screen holds 10 tiles
    // and not 20.
    EXPECT_TRUE(view().AllUILevel.empty());
    EXPECT_EQ(view().LevelParent->childCount(), 0);

    ASSERT_TRUE(Tap("btnMissions"));
    EXPECT_EQ(view().AllUILevel.size(), 10u);
    EXPECT_EQ(view().LevelParent->childCount(), 10);
}

}  // namespace
