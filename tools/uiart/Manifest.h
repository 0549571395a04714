// Manifest: a JSON list of the UI sprites (resource path, base size, scales, 9-slice border, use)
// written beside them, so scenes and a future sliced-image loader can read the borders instead
// of copying numbers by hand.
#pragma once

#include <string>
#include <vector>

#include "tools/uiart/Sprites.h"

namespace uiart {

/// Writes the manifest of the sprites whose path starts with `prefix`; false when it cannot.
bool WriteManifest(const std::string& file, const std::vector<SpriteRecipe>& sprites,
                   const std::string& prefix);

/// Writes the sprite settings the engine's sprite loader reads ("Name.sprite.json" beside
/// "Name.png", and "Name@2x.sprite.json") for every sprite with a 9-slice border: the border in
/// the file's own pixels and its pixels per unit (100 at base size, 200 at @2x), so a sliced
/// image keeps the same edges on screen whichever file it uses.
bool WriteSpriteSettings(const std::string& resourcesDir, const std::vector<SpriteRecipe>& sprites);

}  // namespace uiart
