// ScreenSound: the interface sounds the screens play through the scene's sound manager; without
// one they are silent.
#pragma once

#include <string_view>

/// The button sound every screen plays after most of its events.
inline constexpr std::string_view kClickSound = "click";

/// Plays an interface sound by name.
void PlayScreenSound(std::string_view name);
/// Plays "click".
void PlayClick();
