// Player: the player's persistent progress: wallet, best score of the endless mode, highest
// unlocked level, and the stars and best times of levels. Cached here, written through to the
// preference store on every change.
#pragma once

#include <string_view>

class Player {
public:
    static constexpr std::string_view STR_LEVEL = "STR_LEVEL";
    static constexpr std::string_view STR_BESTTIME = "STR_BESTTIME";
    static constexpr std::string_view STR_STAR = "STR_STAR";
    static constexpr std::string_view STR_COINS = "STR_COINS";
    static constexpr std::string_view STR_SCORES = "STR_SCORE";

    /// Reads the wallet (default 1000) and the best score (default 0), writing both back.
    Player();

    /// Level being played or last chosen; not persisted.
    int curLevel = 1;
    int tCoins = 0;
    /// Highest unlocked level; -1 until first read.
    int tLevel = -1;
    int tScore = 0;

    int coins() const { return tCoins; }
    /// Stores the wallet and saves the store.
    void coins(int value);
    int Score() const { return tScore; }
    /// Stores the best score and saves the store.
    void Score(int value);
    /// Highest unlocked level (default 1), read from the store on first use.
    int level();
    /// Stores the highest unlocked level; it reaches disk with the next save.
    void level(int value);

    /// Keeps `star` for level `lev` only if it beats the stored stars.
    void SetStars(int star, int lev);
    int GetStars(int lev) const;
    /// Keeps `t` for level `lev` only if it beats the stored time (the first time always does).
    void SetBestTime(float t, int lev);
    /// The stored best time of level `lev`, 0 when it was never played.
    float GetBestTime(int lev) const;
};
