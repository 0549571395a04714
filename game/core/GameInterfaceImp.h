// GameInterfaceImp: the game's receiver of rewarded-video rewards, installed by the bootstrap.
// Outside the garage a reward continues the crashed run; in the garage it adds the coins to the
// player's wallet.
#pragma once

#include "legacy/bridge/GameInterface.h"

class GameInterfaceImp final : public GameInterface {
public:
    void AddCoins(int coins) override;
};
