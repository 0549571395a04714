// LevelCounters: the level mode's statistics in the preference store (won and failed missions,
// counted collisions, and the level number that advances with each first win of the next level).
#pragma once

namespace LevelCounters {

inline constexpr const char* kTotalPassed = "TotalPassed";
inline constexpr const char* kTotalFailed = "TotalFailed";
inline constexpr const char* kTotalCollisions = "TotalCollisions";
inline constexpr const char* kPassedLevels = "PassedLevels";
inline constexpr const char* kLevelNum = "LevelNum";
inline constexpr const char* kLevelID = "LevelID";

void Add(const char* key, int amount = 1);
int Get(const char* key);
/// After a win: "LevelNum" and "PassedLevels" advance together when "LevelID" + 1 is "LevelNum".
void AdvanceLevelNum();

}  // namespace LevelCounters
