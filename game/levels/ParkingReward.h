// ParkingReward: what a won parking mission pays by its collision count, and the minutes-and-
// seconds countdown of the time limits with the "mm:ss" texts of their displays.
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

/// What one step of a time limit's countdown did.
enum class CountdownStep {
    Ticked,  ///< the seconds ran down
    Rolled,  ///< the seconds had run out: 59 more from the next minute
    RanOut,  ///< no minute was left: the clock stands at 0:00
};
/// One step of `dt` seconds of a countdown held as minutes and seconds.
CountdownStep StepCountdown(float& minutes, float& seconds, float dt);
