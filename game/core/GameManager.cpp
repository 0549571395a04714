/*
 * Passes the screens' requests to the platform bridge and writes the coarse game state into GameR.
 * The state is a single shared value with no checks on transitions, so the last call wins whatever
 * came before it.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "legacy/bridge/Ads.h"
#include "legacy/bridge/GameR.h"
#include "legacy/bridge/PlatformCall.h"

void GameManager::RateGame() {
    PlatformCall::rateGame();
}

void GameManager::ShareOther() {
    PlatformCall::ShareOther();
}

// Grants nothing itself; the reward comes back through the installed GameInterface, whose AddCoins
// decides what it is worth.
void GameManager::GetFreeCoint() {
    engine::Log::Info("Quor++GetFreeCoint");
    Ads::ShowReward();
}

void GameManager::ShowLeaderboardsRequested(int maxlevel, int type) {
    PlatformCall::ShowLeaderboardsRequested(maxlevel, type);
}

void GameManager::ShowAchievementsRequested(int maxlevel) {
    PlatformCall::ShowAchievementsRequested(maxlevel);
}

void GameManager::OpenDownload(std::string_view pName) {
    PlatformCall::OpenDownload(pName);
}

// Replaces the identifier that GameContext stored at wake-up; a context that wakes later and stays
// live writes the application's own again.
void GameManager::SetPackage(std::string_view pn) {
    GameR::packageName = std::string(pn);
}

// Sets the same field as the hooks below, but without a log line.
void GameManager::SetGameState(GameStateQuor gs) {
    GameR::gameState = gs;
}

void GameManager::GameStart() {
    GameR::gameState = GameStateQuor::MENU;
    engine::Log::Info("Quor++GameStart");
}

void GameManager::LoadGame() {
    GameR::gameState = GameStateQuor::GAMEPLAY;
    engine::Log::Info("Quor++LoadGame");
}

void GameManager::GamePause() {
    GameR::gameState = GameStateQuor::PAUSE;
    engine::Log::Info("Quor++GamePause");
}

void GameManager::GameOver() {
    GameR::gameState = GameStateQuor::GAMEOVER;
    engine::Log::Info("Quor++GameOver");
}

// Records MENU just as GameStart does, so only the log tells the two apart.
void GameManager::ExitMenu() {
    GameR::gameState = GameStateQuor::MENU;
    engine::Log::Info("Quor++ExitMenu");
}

void GameManager::ExitGame() {
    GameR::gameState = GameStateQuor::EXIT;
    engine::Log::Info("Quor++ExitGame");
}
