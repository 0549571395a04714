/*
 * Owns the single reward receiver; installing null leaves none, which callers must check.
 */
#include "legacy/bridge/GameInterface.h"

std::unique_ptr<GameInterface> GameInterface::gameInterface;

void GameInterface::SetInterface(std::unique_ptr<GameInterface> instance) {
    gameInterface = std::move(instance);
}

void GameInterface::AddCoins(int /*coins*/) {}
