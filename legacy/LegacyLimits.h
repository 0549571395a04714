// LegacyLimits: the caps on what the legacy configuration server may hand the game. Its replies,
// documents and pictures are untrusted: anything larger is refused before it is parsed or stored.
#pragma once

#include <cstddef>

namespace LegacyLimits {

/// A reply of the endpoint (JSON around the document).
inline constexpr std::size_t kMaxReplyBytes = 512 * 1024;
/// The XML document, from a reply or from the cached "Zel.wat".
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
/// One downloaded picture.
inline constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
/// A picture's side in pixels (icons are 60, full-screen pictures 800 x 480).
inline constexpr int kMaxPictureSide = 2048;
/// Promotion entries held at once.
inline constexpr std::size_t kMaxEntries = 64;
/// One text of a document (names, links, identifiers).
inline constexpr std::size_t kMaxTextBytes = 2048;
/// A cached file's name.
inline constexpr std::size_t kMaxFileNameBytes = 128;
/// What a log line shows of a reply or document.
inline constexpr std::size_t kMaxLoggedBytes = 4096;

}  // namespace LegacyLimits
