// GameTypes: registers the game's scene components and their scene-set fields, every folder of
// the game at once. The app and the tests call it once at start-up; later calls do nothing.
#pragma once

void RegisterGameTypes();
