// Gauges and overlays of the driving screen: the boost gauge, the speed dial with its pointer,
// and the cracked-windscreen overlay shown after a crash.
#pragma once

#include <vector>

#include "tools/uiart/Sprites.h"

namespace uiart {

/// Boost gauge frame and fill, speed dial and pointer, cracked windscreen.
std::vector<SpriteRecipe> GaugeSprites();

/// Draws the cracked-windscreen overlay over the whole art (transparent except the cracks).
void DrawCrackedGlass(Art& art);

}  // namespace uiart
