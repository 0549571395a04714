// GarageTypes: registers the garage scene's screens (menu, garage, settings, level select and its
// tile), the pause screen of the driving scene and the back key, with their scene-set fields and
// the messages scenes may send them. Part of RegisterGameTypes.
#pragma once

void RegisterGarageTypes();
