// AppIdentity: the game's name and package identifier, as a store build would carry them. The
// runner hands them to the platform layer at start, where the bootstrap and the SDK read them.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kProductName = "Lanerunner";
inline constexpr std::string_view kPackageIdentifier = "io.lanerunner.game";

}  // namespace app
