/*
 * Changes the wallet through Player's setter, so each successful credit or purchase is stored and
 * flushed.
 */
#include "game/core/PlayerManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

PlayerManager* PlayerManager::Instance = nullptr;

namespace {

// The sum arrives in 64 bits, where two ints cannot overflow: 2147483647 + 1 becomes 2147483648
// and is clamped back to 2147483647.
int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

PlayerManager::PlayerManager() {
    Instance = this;
}

PlayerManager::~PlayerManager() {
    // A later manager may have taken over Instance; only the current holder clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayerManager::AddCoins(int num) {
    player.coins(Saturate(static_cast<std::int64_t>(player.tCoins) + num));
}

bool PlayerManager::GetCoins(int num) {
    if (player.tCoins < num) {
        return false;
    }
    player.coins(Saturate(static_cast<std::int64_t>(player.tCoins) - num));
    return true;
}
