/*
 * Writes a level's used and best times into a result view, so different result screens can share
 * the same figures. A missing manager counts as zero, and seconds are cut, not rounded: 75.9 shows
 * as 75.
 */
#include "game/ui/LevelResultTime.h"

#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/ui/ViewMonoBase.h"

void ShowLevelTimes(ViewMonoBase& view) {
    // Without a game manager the used time is simply the engine's whole running time.
    const float start = GameMgr::Instance ? GameMgr::Instance->startPlayTime : 0.0f;
    view.UpdateText("txtUseTime", static_cast<int>(engine::Time::time() - start));
    float best = 0.0f;
    if (PlayerManager* players = PlayerManager::Instance) {
        best = players->player.GetBestTime(players->player.curLevel);
    }
    view.UpdateText("txtBestTime", static_cast<int>(best));
}
