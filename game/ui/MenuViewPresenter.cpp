/*
 * Opens the menu in the HOME state and carries out its events, of which Play hands over to the
 * garage while the others leave the menu showing.
 */
#include "game/ui/MenuViewPresenter.h"

#include "game/core/GameManager.h"
#include "game/core/GameMgr.h"
#include "game/ui/CarsViewPresenter.h"
#include "legacy/bridge/SelfPromo.h"

void MenuViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->GameState(GameState::HOME);
    }
    ShowPanel();
}

// GameStart runs at every show, not just at the first one from InitPanel.
void MenuViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    GameManager::GameStart();
}

void MenuViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<MenuViewEvent> event = ParseEnum<MenuViewEvent>(vv);
    if (!event) {
        return;
    }
    switch (*event) {
        case MenuViewEvent::MoreGame:
            // The first argument is all that differs from Exit below: false here, true there.
            SelfPromo::ShowMoreGames(false, kPanelRefresh);
            break;
        case MenuViewEvent::Play:
            HidePanel();
            if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
                garage->ShowPanel();
            }
            break;
        case MenuViewEvent::Exit:
            // The more-games panel with the button through which the player leaves the game.
            SelfPromo::ShowMoreGames(true, kPanelRefresh);
            break;
        case MenuViewEvent::Game:
            // The package name lives on the view, so without one nothing opens and just the click
            // sounds.
            if (MenuView* view = GetView()) {
                GameManager::OpenDownload(view->otherGamePackage);
            }
            break;
    }
    PlayClick();
}
