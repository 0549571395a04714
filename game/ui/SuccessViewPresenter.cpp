/*
 * Shows the level's times with the game paused and turns the player's choice into a scene load.
 * Next raises the level number and reloads the same scene, Restart reloads it with the number
 * unchanged, and Menu goes to the garage.
 */
#include "game/ui/SuccessViewPresenter.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/LevelResultTime.h"
#include "game/ui/SceneLoads.h"

void SuccessViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void SuccessViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    UpdateTime();
    GameManager::GamePause();
}

void SuccessViewPresenter::UpdateTime() {
    if (SuccessView* view = GetView()) {
        ShowLevelTimes(*view);
    }
}

void SuccessViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<SuccessViewEvent> event = ParseEnum<SuccessViewEvent>(vv);
    if (!event) {
        return;
    }
    switch (*event) {
        case SuccessViewEvent::Next:
            // The level loader of the reloaded scene builds the next level; no bound here.
            if (PlayerManager* players = PlayerManager::Instance) {
                // Has to come before the reload, which builds the level curLevel names: from 3 it
                // becomes 4.
                players->player.curLevel += 1;
            }
            ReloadActiveScene();
            break;
        case SuccessViewEvent::Restart:
            ReloadActiveScene();
            break;
        case SuccessViewEvent::Menu:
            LoadGarage();
            break;
    }
    PlayClick();
}
