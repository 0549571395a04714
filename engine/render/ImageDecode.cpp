/*
 * Finds the size of a PNG or JPEG in its header and decodes the pixels to RGBA. Decode identifies
 * the format through ReadInfo, refuses sizes over the cap and only then calls the decoder for that
 * format, which checks the size its library reports once more. Failures return an empty optional
 * with a text passed through SetError. Those raised inside libjpeg get there by a longjmp back
 * into DecodeJpegInto, which is why the JPEG path is split into two functions.
 */
#include "engine/render/ImageDecode.h"

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine::image {
namespace {

// A progressive JPEG may hold thousands of scans of the same pixels, each decoded in full: past
// this many it is not a picture but a way to burn time.
constexpr int kMaxJpegScans = 256;
// In bytes, 268,435,456; it is handed to libjpeg's memory manager as the limit for its working
// storage.
constexpr long kMaxJpegMemory = 256L << 20;

// Each byte is widened before the shift, since a plain byte would become a signed int and a shift
// by 24 could reach its sign bit. The bytes 00 00 04 00 give 1024.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

std::uint32_t Be16(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}

// A PNG starts with 8 signature bytes, a 4-byte chunk length and the name IHDR, which puts the
// width at 16 and the height at 20. Both end at byte 24, hence the smallest size accepted.
std::optional<Info> PngInfo(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 ||
        std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return Info{Format::Png, Be32(b.data() + 16), Be32(b.data() + 20)};
}

// C4, C8 and CC lie in the same range but are no frames: Huffman tables, a reserved code and
// arithmetic coding conditions.
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the markers up to the first start of frame, which holds the size.
std::optional<Info> JpegInfo(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return std::nullopt;
    }
    // Starts after the two-byte start-of-image marker; each step needs four bytes, a marker and
    // its length.
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;  // no length
            continue;
        }
        // The length counts its own two bytes, so anything below 2 is malformed.
        const std::size_t length = Be16(b.data() + i + 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker)) {
            // After the marker and length comes one precision byte, then the height at +5 and the
            // width at +7, so nine bytes are needed.
            if (i + 9 > b.size()) {
                return std::nullopt;
            }
            return Info{Format::Jpeg, Be16(b.data() + i + 7), Be16(b.data() + i + 5)};
        }
        // The length leaves out the marker, so a segment of length 16 moves i by 18. A length
        // leading past the end finishes the loop with no result.
        i += 2 + length;
    }
    return std::nullopt;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng requires the struct zeroed and its version set before the first call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        SetError(error, std::string("PNG: ") + png.message);
        return std::nullopt;
    }
    // Checked again because the output buffer is sized by libpng's own reading of the header.
    // Leaving before the read is finished means the reader has to be freed here.
    if (!WithinCap(png.width, png.height)) {
        png_image_free(&png);
        SetError(error, fmt::format("PNG: {}x{} is over the cap", png.width, png.height));
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it: 100 x 50 pixels at four bytes each
    // need 20,000 bytes.
    png.format = PNG_FORMAT_RGBA;
    Pixels out{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        SetError(error, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return out;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decoding function, whose locals between the jump and its target are all trivial.
struct JpegError {
    // Must stay the first member: libjpeg knows only this part, and the callbacks cast its address
    // back to the whole JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the message before jumping, so DecodeJpegInto finds it in the struct when setjmp returns
// for the second time.
[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings are not logged

// Called by libjpeg as it works. Scan 257 is the first over the limit and leaves by the same jump
// as an error.
void OnJpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(e->jump, 1);
    }
}

// Decodes into `out`; false with `message` set. No object with a destructor lives between the
// setjmp and the calls that may jump back to it.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, Pixels& out, char* message,
                    std::size_t messageSize) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_progress_mgr progress;
    // Fills in libjpeg's default handlers, so the replacements have to be assigned after it.
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnJpegError;
    err.base.emit_message = &OnJpegMessage;
    err.message[0] = '\0';
    // Returns 0 when first called and 1 after a longjmp, so this block runs only for errors and
    // cleans up for every call below.
    if (setjmp(err.jump)) {
        std::snprintf(message, messageSize, "%s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Set after jpeg_create_decompress, which makes the memory manager and clears the struct; the
    // progress pointer below has to wait for the same reason.
    cinfo.mem->max_memory_to_use = kMaxJpegMemory;
    progress.progress_monitor = &OnJpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!WithinCap(cinfo.image_width, cinfo.image_height)) {
        std::snprintf(message, messageSize, "%ux%u is over the cap", cinfo.image_width,
                      cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Set between reading the header, which picks a default, and starting the decode, which uses
    // it. This libjpeg-turbo format writes four bytes per pixel with an opaque alpha.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const std::size_t row = static_cast<std::size_t>(cinfo.output_width) * 4;
    // Guarantees that the row pointers below stay inside the buffer, whose size came from JpegInfo
    // and not from libjpeg.
    if (cinfo.output_components != 4 ||
        out.rgba.size() != row * cinfo.output_height) {  // sized by the caller from the header
        std::snprintf(message, messageSize, "unexpected output size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and selects the next
    // row.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = out.rgba.data() + row * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

std::optional<Pixels> DecodeJpeg(std::span<const std::uint8_t> bytes, const Info& info,
                                 std::string* error) {
    // The vector lives here and not in DecodeJpegInto, so a longjmp never skips its destructor.
    Pixels out{static_cast<int>(info.width), static_cast<int>(info.height), {}};
    out.rgba.resize(static_cast<std::size_t>(info.width) * info.height * 4);
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpegInto(bytes, out, message, sizeof message)) {
        SetError(error, std::string("JPEG: ") + message);
        return std::nullopt;
    }
    return out;
}

}  // namespace

// The product is taken in 64 bits so it cannot wrap. 16384 x 1024 is exactly the limit and passes,
// 16384 x 1025 does not, and a zero side is refused.
bool WithinCap(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= static_cast<std::uint32_t>(kMaxSide) &&
           height <= static_cast<std::uint32_t>(kMaxSide) &&
           std::uint64_t{width} * height <= kMaxPixels;
}

std::optional<Info> ReadInfo(std::span<const std::uint8_t> bytes) {
    if (auto png = PngInfo(bytes)) {
        return png;
    }
    return JpegInfo(bytes);
}

std::optional<Pixels> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::optional<Info> info = ReadInfo(bytes);
    if (!info) {
        SetError(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (!WithinCap(info->width, info->height)) {
        SetError(error, fmt::format("{}x{} pixels is more than the {}x{} allowed", info->width,
                                    info->height, 4096, 4096));
        return std::nullopt;
    }
    return info->format == Format::Png ? DecodePng(bytes, error) : DecodeJpeg(bytes, *info, error);
}

}  // namespace engine::image
