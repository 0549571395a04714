/*
 * Plain functions without stored state: a lookup from collisions to reward, two clock formats, and
 * a countdown step that changes the caller's minutes and seconds in place.
 */
#include "game/levels/ParkingReward.h"

#include <cmath>

#include <fmt/format.h>

ParkingReward RewardFor(int collisions, int score0, int score1, int score2) {
    switch (collisions) {
        case 0:
            return {score0, 3};
        case 1:
            return {score1, 2};
        case 2:
            return {score2, 1};
        case 3:
            // Three collisions pay no coins but keep one star, so the result is still recorded.
            return {0, 1};
        default:
            return {0, 0};
    }
}

// 1 minute and 5.7 seconds give "01:05" here and "1:5" from PlainClock.
std::string PaddedClock(float minutes, float seconds) {
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(std::floor(seconds));
    return fmt::format("{}{}:{}{}", m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
}

std::string PlainClock(float minutes, float seconds) {
    return fmt::format("{}:{}", static_cast<int>(minutes), static_cast<int>(std::floor(seconds)));
}

CountdownStep StepCountdown(float& minutes, float& seconds, float dt) {
    if (seconds > 0.0f) {
        seconds -= dt;
        return CountdownStep::Ticked;
    }
    seconds = 59.0f;
    // At 2 minutes with the seconds used up, the clock becomes 1:59. Less than a whole minute,
    // such as 0.5, is dropped and the clock runs out.
    if (minutes >= 1.0f) {
        minutes -= 1.0f;
        return CountdownStep::Rolled;
    }
    minutes = 0.0f;
    seconds = 0.0f;
    return CountdownStep::RanOut;
}
