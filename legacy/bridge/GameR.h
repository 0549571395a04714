// GameR: the state shared between the game and the older promotion service: the application's
// package identifier and the coarse game state. Written by the game, read by the service.
#pragma once

#include <string>

#include "legacy/bridge/GameStateQuor.h"

class GameR {
public:
    /// Set at start-up to the application's own package identifier; "test" until then.
    static std::string packageName;
    static GameStateQuor gameState;
};
