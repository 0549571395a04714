// ButtonLocator: how input finds an on-screen button by object name (key bindings and input
// scripts press buttons by name). The UI layer installs one; without it named presses do nothing.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/math/Vector2.h"

namespace engine {

/// Writes the screen position (pixels, origin bottom-left) at which a player would touch the
/// visible button of that name and returns true; false when no such button is visible.
using ButtonLocator = std::function<bool(std::string_view name, Vector2& screenPosition)>;

}  // namespace engine
