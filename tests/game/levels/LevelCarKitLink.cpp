// The level car kit is shared with the driving tests; this suite builds its own copy of it.
#include "tests/game/driving/LevelCarKit.cpp"  // NOLINT(bugprone-suspicious-include)
