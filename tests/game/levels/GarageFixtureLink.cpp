// The shipped-garage fixture belongs to the screen tests; this suite builds its own copy of it
// for the level runs that start from the level-select screen.
#include "tests/game/ui/GarageFixture.cpp"  // NOLINT(bugprone-suspicious-include)
#include "tests/game/ui/ScreenFixture.cpp"  // NOLINT(bugprone-suspicious-include)
