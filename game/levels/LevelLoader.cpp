/*
 * Picks one layout by the player's level and leaves the rest inactive. Awake has to fill Levels
 * before ShowCurrent runs, because the choice is made once and then remembered in current_.
 */
#include "game/levels/LevelLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerManager.h"

int LevelLoader::LayoutIndex(int curLevel, int layouts) {
    if (layouts <= 0) {
        return -1;
    }
    // With 5 layouts, level 3 gives index 2 and level 9 stays on index 4; a level of 0 or less
    // gives 0.
    return std::clamp(std::min(curLevel, layouts) - 1, 0, layouts - 1);
}

void LevelLoader::Awake() {
    for (const std::string& path : LevelPrefabs) {
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
        if (!prefab) {
            engine::Log::Error("LevelLoader: no layout prefab '{}'", path);
            // The empty entry keeps later paths at their own level numbers.
            Levels.emplace_back();
            continue;
        }
        engine::GameObject* layout = engine::Instantiate(*prefab);
        layout->SetActive(false);
        Levels.emplace_back(layout);
    }
}

void LevelLoader::Start() {
    ShowCurrent();
}

engine::GameObject* LevelLoader::ShowCurrent() {
    if (chosen_) {
        return current_.get();
    }
    // Set before the lookup, so after a failure later calls return null without searching again.
    chosen_ = true;
    for (auto& layout : Levels) {
        if (layout) {
            layout->SetActive(false);
        }
    }
    const int curLevel = PlayerManager::Instance ? PlayerManager::Instance->player.curLevel : 1;
    const int index = LayoutIndex(curLevel, static_cast<int>(Levels.size()));
    if (index < 0 || !Levels[index]) {
        engine::Log::Error("LevelLoader: no layout for level {}", curLevel);
        return nullptr;
    }
    current_ = Levels[index];
    current_->SetActive(true);
    return current_.get();
}
