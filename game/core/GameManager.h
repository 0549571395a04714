// GameManager: the screens' one place for platform actions (rating, sharing, store pages,
// leaderboards, rewarded video) and for reporting the coarse game state to the older promotion
// service. Every operation forwards or records; nothing more.
#pragma once

#include <string_view>

#include "legacy/bridge/GameStateQuor.h"

class GameManager {
public:
    GameManager() = delete;

    static void RateGame();
    static void ShareOther();
    /// Asks for a rewarded video: 5000 coins in the garage, a continued run elsewhere.
    static void GetFreeCoint();
    static void ShowLeaderboardsRequested(int maxlevel, int type);
    static void ShowAchievementsRequested(int maxlevel);
    /// Opens the store page of the package `pName`.
    static void OpenDownload(std::string_view pName);
    static void SetPackage(std::string_view pn);
    static void SetGameState(GameStateQuor gs);

    // The coarse game state, each logged as "Quor++" and the hook's name.
    static void GameStart();
    static void LoadGame();
    static void GamePause();
    static void GameOver();
    static void ExitMenu();
    static void ExitGame();
};
