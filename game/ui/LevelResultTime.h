// LevelResultTime: the time display of the level result screens: "txtUseTime" is the time since
// the run started and "txtBestTime" the player's best time of the current level, both in whole
// seconds.
#pragma once

class ViewMonoBase;

void ShowLevelTimes(ViewMonoBase& view);
