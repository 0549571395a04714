// Level: one numbered mission of level mode as the level-select screen lists it.
#pragma once

#include <string>

struct Level {
    int Index = 0;     ///< 1-based
    std::string Name;  ///< "Level" + Index
    bool Lock = false;
    int Star = 0;
    float BestTime = 0.0f;
};
