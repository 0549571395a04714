/*
 * Builds the list of levels from the player's progress, hands it out in pages and records the
 * chosen level. The list is a snapshot, so InitLevel must run again after stars, times or unlocks
 * change. SetLevel, by contrast, reads the unlocked level afresh from the player.
 */
#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"

namespace {

Player* CurrentPlayer() {
    if (!PlayerManager::Instance) {
        engine::Log::Error("LevelManager: no PlayerManager yet; level progress is unknown");
        return nullptr;
    }
    // Points into PlayerManager, so it is valid only as long as that manager lives.
    return &PlayerManager::Instance->player;
}

}  // namespace

LevelManager::LevelManager() {
    InitLevel();
}

void LevelManager::InitLevel() {
    list.clear();
    Player* player = CurrentPlayer();
    // Without a player just level 1 is open, with no stars and no best time.
    const int unlocked = player ? player->level() : 1;
    for (int i = 1; i <= m_Level_Max; ++i) {
        Level level;
        level.Index = i;
        level.Name = "Level" + std::to_string(i);
        if (i > unlocked) {
            level.Lock = true;
        } else {
            level.Lock = false;
            level.Star = player ? player->GetStars(i) : 0;
            level.BestTime = player ? player->GetBestTime(i) : 0.0f;
        }
        list.push_back(std::move(level));
    }
}

std::vector<Level> LevelManager::Page(int page) const {
    const int n = static_cast<int>(list.size());
    // Pages count from 1. With 10 per page and 25 levels, page 3 starts at index 20 and its end is
    // cut from 30 to 25, giving five levels.
    const int start = std::max(0, (page - 1) * m_PageNum);
    const int end = std::min(n, start + std::max(0, m_PageNum));
    if (start >= end) {
        return {};
    }
    return {list.begin() + start, list.begin() + end};
}

std::optional<std::vector<Level>> LevelManager::PageLevels() const {
    return Page(m_CurrPage);
}

std::optional<std::vector<Level>> LevelManager::NextPageLevels() {
    const int n = static_cast<int>(list.size());
    // The size test comes first so that the division never sees zero.
    if (m_PageNum <= 0 || n / m_PageNum < m_CurrPage) {
        return std::nullopt;
    }
    ++m_CurrPage;
    return Page(m_CurrPage);
}

std::optional<std::vector<Level>> LevelManager::PrePageLevels() {
    if (m_CurrPage - 1 <= 0) {
        return std::nullopt;
    }
    --m_CurrPage;
    return Page(m_CurrPage);
}

bool LevelManager::SetLevel(int lev) {
    Player* player = CurrentPlayer();
    if (!player) {
        return false;
    }
    const int unlocked = player->level();
    // Zero asks for the newest unlocked level. With 5 unlocked, 0 selects 5 and 6 is refused,
    // leaving curLevel as it was.
    if (lev == 0) {
        lev = unlocked;
    }
    if (lev <= 0 || lev > static_cast<int>(list.size()) || lev > unlocked) {
        return false;
    }
    player->curLevel = lev;
    return true;
}
