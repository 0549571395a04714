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
            return {0, 1};
        default:
            return {0, 0};
    }
}

std::string PaddedClock(float minutes, float seconds) {
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(std::floor(seconds));
    return fmt::format("{}{}:{}{}", m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
}

std::string PlainClock(float minutes, float seconds) {
    return fmt::format("{}:{}", static_cast<int>(minutes), static_cast<int>(std::floor(seconds)));
}
