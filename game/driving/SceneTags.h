// SceneTags: the tags by which the driving scene's objects recognise each other.
#pragma once

namespace tags {

/// Traffic cars.
inline constexpr const char* kAI = "AI";
/// The player's car.
inline constexpr const char* kPlayer = "Player";
/// The object SpawnTime keeps placed ahead.
inline constexpr const char* kAddTime = "AddTime";

}  // namespace tags
