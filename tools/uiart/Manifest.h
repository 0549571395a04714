// Manifest: a JSON list of the UI sprites (resource path, base size, scales, 9-slice border, use)
// written beside them, so scenes and a future sliced-image loader can read the borders instead
// of copying numbers by hand.
#pragma once

#include <string>
#include <vector>

#include "tools/uiart/Sprites.h"

namespace uiart {

/// Writes the manifest of the sprites whose path starts with `prefix`; false when it cannot.
bool WriteManifest(const std::string& file, const std::vector<SpriteSpec>& sprites,
                   const std::string& prefix);

}  // namespace uiart
