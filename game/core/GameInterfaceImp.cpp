#include "game/core/GameInterfaceImp.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"

void GameInterfaceImp::AddCoins(int coins) {
    if (engine::SceneManager::GetActiveScene().name != "Garage") {
        // The rewarded video was watched from the over screen: it revives the run.
        if (GameMgr::Instance) {
            GameMgr::Instance->CotinueGame();
        } else {
            engine::Log::Error("GameInterfaceImp: no GameMgr; the run cannot continue");
        }
        return;
    }
    if (!PlayerManager::Instance) {
        engine::Log::Error("GameInterfaceImp: no PlayerManager; the reward is lost");
        return;
    }
    PlayerManager::Instance->AddCoins(coins);
    engine::Log::Info(
        "GameInterfaceImp: tip 'Got {} Coins.' and the garage's coin display are not available "
        "yet",
        coins);
}
