// ImageDecode: PNG and JPEG bytes to RGBA pixels with decoders made for hostile input (libpng's
// simplified reader, libjpeg-turbo), since images come from remote catalogues and hand-replaced
// models. The size the header claims is checked against a pixel cap before anything is decoded,
// so a forged header of a few bytes cannot ask for hundreds of megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::image {

/// The largest image decoded: 4096 x 4096 pixels in all, no side longer than 16384.
inline constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;
inline constexpr int kMaxSide = 16384;

enum class Format { Png, Jpeg };

/// What an image's header claims.
struct Info {
    Format format = Format::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Pixels, four bytes each (red, green, blue, alpha), top row first as image files are.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The header's format and size, read without decoding; nothing when the bytes are neither a
/// PNG nor a JPEG, or the header is cut short.
std::optional<Info> ReadInfo(std::span<const std::uint8_t> bytes);

/// Whether a size is within the caps.
bool WithinCap(std::uint32_t width, std::uint32_t height);

/// Decodes PNG or JPEG bytes; nothing, with `error` saying why, for anything else, a damaged
/// image, or one over the cap.
std::optional<Pixels> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine::image
