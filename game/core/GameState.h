// GameState: which screen is up. Recorded for whoever wants to know; nothing branches on it.
#pragma once

#include <cstdint>

enum class GameState : std::int32_t {
    HOME = 0,
    CARSSELECT = 1,
    PAUSE = 2,
    OVER = 3,
    PLAY = 4,
    LEVEL = 5,
};
