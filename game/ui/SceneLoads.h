// SceneLoads: the scene changes the result screens ask for: the active scene again (restart, next
// level) or the garage scene by the game manager's name for it.
#pragma once

void ReloadActiveScene();
void LoadGarage();
