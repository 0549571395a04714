// GraphicsPrefs: the stored graphics choices of the settings panel and how each is applied:
// ambient sound, sun shafts and bloom are on exactly when their key holds 3; the quality level
// and the resolution choice are dropdown positions, clamped to what exists when read.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace graphics {

inline constexpr std::string_view kAmbientSound = "AmbientSound";
inline constexpr std::string_view kShaft = "Shaft";
inline constexpr std::string_view kAmplifyColor = "amplifyColor";
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kResolution = "Resolution";
/// The stored value that means "on".
inline constexpr int kOn = 3;

/// Whether a switch key holds 3.
bool IsOn(std::string_view key);
/// Stores 3 (on) or 0 (off).
void StoreSwitch(std::string_view key, bool on);

/// Sun shafts and bloom on the camera's object as stored (added when switched on and absent).
void ApplyEffects(engine::GameObject& camera);

/// The stored quality level within the engine's levels; a stored level that does not exist is
/// logged (once per process) and read as the nearest that does. Nothing stored: the level the
/// engine has now (a fresh install keeps the engine's default rather than the lowest).
int StoredQuality();
/// Sets the engine's quality level to the stored one, when one is stored.
void ApplyQuality();
/// The stored resolution choice within `count` choices (a choice out of range logged once).
int StoredResolution(int count);

}  // namespace graphics
