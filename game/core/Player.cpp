/*
 * Keeps progress in memory and in the preference store together. Coin and score changes are
 * flushed at once, while level, stars and times wait for a later flush.
 */
#include "game/core/Player.h"

#include <limits>

#include "game/core/GamePrefs.h"

Player::Player() {
    curLevel = 1;
    tLevel = -1;
    coins(GamePrefs::GetInt(STR_COINS, 1000));
    Score(GamePrefs::GetInt(STR_SCORES, 0));
}

void Player::coins(int value) {
    tCoins = value;
    GamePrefs::SetInt(STR_COINS, value);
    GamePrefs::Flush();
}

void Player::Score(int value) {
    tScore = value;
    GamePrefs::SetInt(STR_SCORES, value);
    GamePrefs::Flush();
}

int Player::level() {
    // -1 means not read yet, so the store is asked once and the cached value serves afterwards.
    if (tLevel == -1) {
        tLevel = GamePrefs::GetInt(STR_LEVEL, 1);
    }
    return tLevel;
}

void Player::level(int value) {
    tLevel = value;
    GamePrefs::SetInt(STR_LEVEL, value);
}

void Player::SetStars(int star, int lev) {
    const std::string key = GamePrefs::Key(STR_STAR, lev);
    if (star > GamePrefs::GetInt(key, 0)) {
        GamePrefs::SetInt(key, star);
    }
}

int Player::GetStars(int lev) const {
    return GamePrefs::GetInt(GamePrefs::Key(STR_STAR, lev), 0);
}

void Player::SetBestTime(float t, int lev) {
    const std::string key = GamePrefs::Key(STR_BESTTIME, lev);
    // A missing time reads as the largest float here, so a first 50.0 is kept; then 42.5 replaces
    // it and 60.0 does not.
    if (t < GamePrefs::GetFloat(key, std::numeric_limits<float>::max())) {
        GamePrefs::SetFloat(key, t);
    }
}

float Player::GetBestTime(int lev) const {
    return GamePrefs::GetFloat(GamePrefs::Key(STR_BESTTIME, lev), 0.0f);
}
