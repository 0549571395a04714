/*
 * Each counter is one integer preference, read and written back on every change; a key never set
 * counts as 0.
 */
#include "game/levels/LevelCounters.h"

#include "game/core/GamePrefs.h"

namespace LevelCounters {

void Add(const char* key, int amount) {
    GamePrefs::SetInt(key, GamePrefs::GetInt(key, 0) + amount);
}

int Get(const char* key) {
    return GamePrefs::GetInt(key, 0);
}

void AdvanceLevelNum() {
    // With LevelID 4 and LevelNum 5, LevelNum becomes 6, so winning level 4 again adds nothing.
    if (Get(kLevelID) + 1 == Get(kLevelNum)) {
        Add(kLevelNum);
        Add(kPassedLevels);
    }
}

}  // namespace LevelCounters
