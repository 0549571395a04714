/*
 * Keeps the fail screen hidden from initialisation until ShowPanel, which also fills in the
 * level's times. Button events reach Execute as text, are parsed back to the enum and load a
 * scene.
 */
#include "game/ui/FailViewPresenter.h"

#include "game/core/GameManager.h"
#include "game/ui/LevelResultTime.h"
#include "game/ui/SceneLoads.h"

void FailViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void FailViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    // The panel shows the level's times as the success screen does, rather than blank ones.
    UpdateTime();
    GameManager::GamePause();
}

void FailViewPresenter::UpdateTime() {
    if (FailView* view = GetView()) {
        ShowLevelTimes(*view);
    }
}

void FailViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    // Text that names no event leaves here, before the click sound.
    const std::optional<FailViewEvent> event = ParseEnum<FailViewEvent>(vv);
    if (!event) {
        return;
    }
    switch (*event) {
        case FailViewEvent::Restart:
            ReloadActiveScene();
            break;
        case FailViewEvent::Menu:
            LoadGarage();
            break;
    }
    PlayClick();
}
