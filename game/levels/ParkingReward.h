// ParkingReward: what a won parking mission pays by its collision count, and the "mm:ss"
// texts of the time-limit displays.
#pragma once

#include <string>

struct ParkingReward {
    int coins = 0;
    /// 0: no stars and no record kept.
    int stars = 0;
};

/// Coins and stars for `collisions`, with the coins of 0, 1 and 2 collisions given.
ParkingReward RewardFor(int collisions, int score0, int score1, int score2);

/// "mm:ss" with leading zeros (the parking manager's display).
std::string PaddedClock(float minutes, float seconds);
/// "m:s" without leading zeros (the stand-alone TimeDown display).
std::string PlainClock(float minutes, float seconds);
