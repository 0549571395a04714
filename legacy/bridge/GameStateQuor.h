// GameStateQuor: the coarse game state the older promotion service reads to place its icons
// (menu, exit, playing); the game's run-state hooks write it.
#pragma once

#include <cstdint>

enum class GameStateQuor : std::int32_t {
    NONE = 0,
    MENU = 1,
    EXIT = 2,
    PAUSE = 3,
    GAMEPLAY = 4,
    GAMEOVER = 5,
};
