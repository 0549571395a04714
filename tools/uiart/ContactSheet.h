// ContactSheet: review pictures for a person, not for the game — every sprite written, read back
// from its base-size PNG and laid out on a backdrop of sky and road so translucency shows, and a
// mock driving screen with the HUD sprites in place.
#pragma once

#include <string>
#include <vector>

#include "tools/uiart/Sprites.h"

namespace uiart {

/// Writes the contact sheet of the sprites found under `resources`; false when it cannot.
bool WriteContactSheet(const std::string& file, const std::string& resources,
                       const std::vector<SpriteRecipe>& sprites);

/// Writes a 1280 × 720 mock of the driving screen built from the written HUD sprites.
bool WriteHudMock(const std::string& file, const std::string& resources, bool broken);

}  // namespace uiart
