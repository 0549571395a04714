// GameCoreTypes: registers the game core's scene components and their scene-set fields
// (GameContext, SoundManager, the pool asset). The app and the tests call it once at start-up.
#pragma once

void RegisterGameCoreTypes();
