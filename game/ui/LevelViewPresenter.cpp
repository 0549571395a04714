/*
 * Carries the level-select screen's events to the level pages, the scene loader and the shared
 * game services. Showing the screen sets the LEVEL state, lays out the current page and then
 * writes the wallet. The three page methods take a list from LevelManager and pass it through
 * ShowPage to the view's InitLevel, while Play and a tile's click both end in PlayGame.
 */
#include "game/ui/LevelViewPresenter.h"

#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameMgr.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CarsViewPresenter.h"

void LevelViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void LevelViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr* mgr = GameMgr::Instance) {
        mgr->GameState(GameState::LEVEL);
    }
    ShowDefLevelPage();
    UpdateCoin();
}

// No value and an empty list are treated alike: the tiles on show stay. If NextPageLevels returns
// either, pressing Next keeps the present page instead of clearing it.
void LevelViewPresenter::ShowPage(const std::optional<std::vector<Level>>& page) {
    if (page && !page->empty()) {
        ShowLevel(*page);
    }
}

void LevelViewPresenter::ShowDefLevelPage() {
    ShowPage(LevelManager::Instance()->PageLevels());
}

void LevelViewPresenter::ShowPreLevelPage() {
    ShowPage(LevelManager::Instance()->PrePageLevels());
}

void LevelViewPresenter::ShowNextLevelPage() {
    ShowPage(LevelManager::Instance()->NextPageLevels());
}

void LevelViewPresenter::ShowLevel(const std::vector<Level>& list) {
    if (LevelView* view = GetView()) {
        view->InitLevel(list);
    }
}

void LevelViewPresenter::PlayGame(int lev) {
    // SetLevel decides first: when it returns false, neither levelMode nor the scene changes and
    // the player stays on this screen.
    if (LevelManager::Instance()->SetLevel(lev)) {
        if (GameMgr* mgr = GameMgr::Instance) {
            mgr->levelMode = true;
        }
        engine::SceneManager::LoadScene(1);
    }
}

void LevelViewPresenter::UpdateCoin() {
    LevelView* view = GetView();
    if (view && PlayerManager::Instance) {
        view->UpdatePlayerCoin(PlayerManager::Instance->player.tCoins);
    }
}

void LevelViewPresenter::Execute(std::string_view vv, const ViewArg& o) {
    const std::optional<LevelViewEvent> event = ParseEnum<LevelViewEvent>(vv);
    if (!event) {
        // An unknown name ends here, without the click sound.
        return;
    }
    switch (*event) {
        case LevelViewEvent::Back:
            HidePanel();
            if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
                garage->ShowPanel();
            }
            break;
        case LevelViewEvent::Play:
            PlayGame(0);
            break;
        case LevelViewEvent::Rate:
            GameManager::RateGame();
            break;
        case LevelViewEvent::Pre:
            ShowPreLevelPage();
            break;
        case LevelViewEvent::Next:
            ShowNextLevelPage();
            break;
        case LevelViewEvent::Level:
            // An argument that holds no number starts nothing, but the click still sounds.
            if (std::optional<int> n = o.ReadInt()) {
                PlayGame(*n);
            }
            break;
        case LevelViewEvent::Share:
            GameManager::ShareOther();
            break;
    }
    PlayClick();
}
