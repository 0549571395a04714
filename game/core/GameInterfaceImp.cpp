/*
 * Turns one reward callback into one of two effects, chosen by the active scene's name. Outside
 * the garage the amount is ignored and GameMgr resumes the run; in the garage PlayerManager
 * receives the coins before the tip and the coin display are updated.
 */
#include "game/core/GameInterfaceImp.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/TipMessage.h"

void GameInterfaceImp::AddCoins(int coins) {
    // This literal has to match the garage scene's name. GameMgr::garageName holds the same text
    // separately, so renaming the scene means changing both.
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
    ShowTip("Got " + std::to_string(coins) + " Coins.");
    if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
        garage->UpdateCoin();
    }
}
