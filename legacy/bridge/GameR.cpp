/*
 * Gives the shared state its values from before the game writes any.
 */
#include "legacy/bridge/GameR.h"

std::string GameR::packageName = "test";
GameStateQuor GameR::gameState = GameStateQuor::NONE;
