// PlayerManager: the process-wide owner of the Player; spends and credits coins.
#pragma once

#include "game/core/Player.h"

class PlayerManager {
public:
    static PlayerManager* Instance;

    /// Loads the player and publishes itself as Instance.
    PlayerManager();
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    Player player;

    /// Credits `num` coins (stored and saved); the wallet saturates instead of overflowing.
    void AddCoins(int num);
    /// Spends `num` coins if the wallet holds them (stored and saved); false changes nothing.
    bool GetCoins(int num);
};
