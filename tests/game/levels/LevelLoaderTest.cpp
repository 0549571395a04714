// LevelLoader: the layout of min(current level, layouts) - 1 is the only one shown; layouts can
// come from prefabs under Resources; LoadLevelUnDestroy keeps one object.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/PlayerManager.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LoadLevelUnDestroy.h"
#include "tests/game/levels/LevelFixture.h"

using leveltest::LevelFixture;

TEST(LevelLoaderIndex, MinOfCurrentLevelAndLayoutsMinusOne) {
    struct Case {
        int cur, layouts, index;
    };
    // Level 12 of 10 layouts stays on the last, min(12, 10) - 1 = 9; with no layouts the result is
    // -1, which stands for none.
    for (const Case c : {Case{1, 10, 0}, Case{7, 10, 6}, Case{10, 10, 9}, Case{12, 10, 9},
                         Case{3, 1, 0}, Case{1, 0, -1}}) {
        SCOPED_TRACE(c.cur);
        EXPECT_EQ(LevelLoader::LayoutIndex(c.cur, c.layouts), c.index);
    }
}

TEST_F(LevelFixture, LoaderShowsOnlyTheCurrentLevelsLayout) {
    PlayerManager::Instance->player.curLevel = 5;  // beyond the three layouts: the last
    std::vector<engine::GameObject*> layouts;
    engine::GameObject* loaderGo = engine::GameObject::Create("LevelLoader");
    // Kept inactive until `Levels` is filled, because the loader picks its layout when it starts.
    // Here that is min(5, 3) - 1 = 2.
    loaderGo->SetActive(false);
    auto* loader = loaderGo->AddComponent<LevelLoader>();
    for (int i = 0; i < 3; ++i) {
        layouts.push_back(engine::GameObject::Create("Layout"));
        loader->Levels.emplace_back(layouts.back());
    }
    loaderGo->SetActive(true);
    Frames(1);
    EXPECT_FALSE(layouts[0]->activeSelf());
    EXPECT_FALSE(layouts[1]->activeSelf());
    EXPECT_TRUE(layouts[2]->activeSelf());
    EXPECT_EQ(loader->Current(), layouts[2]);
}

// Two keepers compete for the static `Instance`: the one added first holds it, and the later one's
// object is removed.
TEST_F(LevelFixture, KeeperKeepsTheFirstObjectOnly) {
    engine::GameObject* first = engine::GameObject::Create("Keep");
    first->AddComponent<LoadLevelUnDestroy>();
    engine::GameObject* second = engine::GameObject::Create("Keep2");
    second->AddComponent<LoadLevelUnDestroy>();
    // The frame gives the second object's removal time to take effect before it is looked up by
    // name.
    Frames(1);
    EXPECT_EQ(LoadLevelUnDestroy::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("Keep2"), nullptr);
    // The kept object is meant to survive, so the test removes it itself rather than leave it
    // behind `Instance`.
    engine::Object::DestroyImmediate(first);
}
