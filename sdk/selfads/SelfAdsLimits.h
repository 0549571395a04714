// SelfAdsLimits: how much of a catalogue, and of its pictures, the SDK accepts. The remote
// catalogue and the pictures it points at come from outside: anything beyond these limits is
// refused or cut, with a log line, before it is parsed, stored or decoded.
#pragma once

#include <cstddef>

namespace BriskSDK::SelfAds::Limits {

/// Largest catalogue document parsed (remote value, cached copy and packaged file alike). A
/// 200-game catalogue is about 80 KiB.
inline constexpr std::size_t kMaxCatalogueBytes = 256 * 1024;
/// Games read from one catalogue; the rest of a longer list is dropped as a parse failure.
inline constexpr std::size_t kMaxGames = 256;
/// A game's title is cut to this many characters (code points) for the panels.
inline constexpr std::size_t kMaxNameChars = 64;
/// Longer packages, addresses and file names are refused (the field is cleared).
inline constexpr std::size_t kMaxPackageBytes = 255;
inline constexpr std::size_t kMaxUrlBytes = 2048;
inline constexpr std::size_t kMaxFileNameBytes = 128;
/// A weight above this counts as this (keeps the weight line's total in range).
inline constexpr float kMaxWeight = 1'000'000.0f;

/// Largest picture kept: downloads above it are not saved, cached files above it not read.
inline constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
/// Largest picture decoded, per side: a header claiming more is refused before decoding.
inline constexpr int kMaxImageSide = 2048;
/// Remote pictures kept decoded at once; the least recently used one goes first.
inline constexpr std::size_t kMaxCachedSprites = 32;

}  // namespace BriskSDK::SelfAds::Limits
