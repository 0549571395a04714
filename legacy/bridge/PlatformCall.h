// PlatformCall: the game's door to platform actions (rating, sharing, store pages, leaderboards).
// Rating, sharing and store pages go through the monetisation SDK, which is not part of the
// build yet: until it is, they are logged as unavailable and dropped.
#pragma once

#include <string_view>

class PlatformCall {
public:
    /// Opens the store page to rate the game.
    static void rateGame();
    /// Opens the share sheet with the game's store link.
    static void ShareOther();
    /// Opens the store page of the package `pName`.
    static void OpenDownload(std::string_view pName);
    /// Leaderboards and achievements have no service behind them: no effect.
    static void ShowLeaderboardsRequested(int maxlevel, int type);
    static void ShowAchievementsRequested(int maxlevel);
};
