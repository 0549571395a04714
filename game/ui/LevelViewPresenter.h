// LevelViewPresenter: the level-select screen's presenter, reached through Instance. It lays out
// the levels a page at a time and starts the chosen level (or the highest unlocked one) in the
// driving scene; locked levels are refused.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/core/Level.h"
#include "game/ui/LevelView.h"
#include "game/ui/ViewPresenterMono.h"

class LevelViewPresenter : public ViewPresenterMono<LevelViewPresenter, LevelView> {
public:
    /// Hidden until a control of the garage opens it.
    void InitPanel() override;
    /// Shows the screen with the current page and the wallet.
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    void ShowDefLevelPage();
    void ShowPreLevelPage();
    void ShowNextLevelPage();
    /// Chooses level `lev` (0: the highest unlocked) and, if it may be played, loads the driving
    /// scene.
    void PlayGame(int lev);
    void UpdateCoin();
    /// Lays out `list` as it is.
    void ShowLevel(const std::vector<Level>& list);

private:
    void ShowPage(const std::optional<std::vector<Level>>& page);
};
