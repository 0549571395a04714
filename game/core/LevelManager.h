// LevelManager: the numbered levels of level mode (built once per process from the player's
// progress), paged for the level-select screen, and the choice of the level to play.
#pragma once

#include <optional>
#include <vector>

#include "game/core/Level.h"
#include "game/core/Single.h"

class LevelManager : public Single<LevelManager> {
public:
    /// Builds the list (InitLevel).
    LevelManager();

    std::vector<Level> list;
    int m_Level_Max = 10;
    int m_PageNum = 12;
    int m_CurrPage = 1;

    /// Rebuilds the list from the highest unlocked level, stars and best times.
    void InitLevel();
    /// The levels of the current page.
    std::optional<std::vector<Level>> PageLevels() const;
    /// Turns to the previous page and returns it; nothing (and no turn) on the first page.
    std::optional<std::vector<Level>> PrePageLevels();
    /// Turns to the next page and returns it; nothing (and no turn) past the last full page.
    std::optional<std::vector<Level>> NextPageLevels();
    /// Chooses level `lev` to play (0: the highest unlocked); false if it is not playable.
    bool SetLevel(int lev);

private:
    std::vector<Level> Page(int page) const;
};
