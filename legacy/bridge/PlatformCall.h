// PlatformCall: the game's door to platform actions: rating, sharing, store pages and the
// panel of more games go through the monetisation SDK; leaderboards, achievements and quests
// have no service behind them and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlatformCall {
public:
    /// Where a purchase result would be reported (no purchases in this game).
    static engine::Ref<engine::GameObject> payObj;
    static std::string payRetMethod;
    static bool bOK;
    static std::string a;

    /// The SDK's panel of more games, without an exit button, refreshed every 10 s.
    static void ShowMoreGames();
    /// Opens the store page to rate the game (the SDK configuration's package).
    static void rateGame();
    /// Opens the share sheet with the game's store link.
    static void ShareOther();
    /// Opens the store page of the package `pName`.
    static void OpenDownload(std::string_view pName);
    static void OpenGooglePlay(std::string_view pName);
    /// No effect.
    static void ShowLeaderboardsRequested(int maxlevel, int type);
    static void ShowAchievementsRequested(int maxlevel);
    static void showQuests(int quest);
};
