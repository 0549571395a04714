/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples, or returns an empty
 * optional with the reason in `error`. The WAV path walks the chunks up to the sample data, checks
 * the format fields against each other and converts sample by sample. The Ogg path checks the page
 * structure and checksums of the whole buffer before stb_vorbis decodes it, then copies the
 * decoder's output and frees it.
 */
#include "engine/audio/AudioDecode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr int kMaxFrequency = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Puts the bytes together in little-endian order by hand, so the result depends neither on the
// host's byte order nor on the alignment of p.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// NaN and infinity become silence, since clamp would let NaN through to lround. The scale is 32767
// on both sides, so 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
std::int16_t FromFloat(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// One sample of `bits` at p, as 16-bit.
std::int16_t ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            std::uint32_t u = U32(p);
            std::memcpy(&f, &u, sizeof f);
            return FromFloat(f);
        }
        std::uint64_t u =
            static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return FromFloat(d);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<std::int16_t>((p[0] - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(U16(p));
        case 24:
            // Keeps the upper two of three bytes: 56 34 12 in the file is 0x123456 and becomes
            // 0x1234. The low byte is cut off, not rounded.
            return static_cast<std::int16_t>(U16(p + 1));
        default:
            // DecodeWav lets only 32 bits get this far, so the upper two of four bytes are kept.
            return static_cast<std::int16_t>(U16(p + 2));
    }
}

// Ogg's CRC-32 (polynomial 0x04C11DB7, not reflected, no final xor).
std::uint32_t OggCrc(const std::uint8_t* p, size_t n) {
    // Built on the first call and then shared; the language makes this initialization thread-safe.
    // Entry i is the remainder after shifting byte i through eight bit steps, which lets the loop
    // below take a whole byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    }
    return crc;
}

// Checks that the file is a whole sequence of Ogg pages with good checksums, opening with a
// Vorbis identification header. stb_vorbis is not hardened against damaged streams, so it only
// ever sees data that arrived intact.
bool CheckOggPages(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::uint8_t* d = bytes.data();
    size_t pos = 0;
    int pages = 0;
    while (pos < bytes.size()) {
        size_t left = bytes.size() - pos;
        // 27 bytes is the fixed part of a page header. The length test comes first so that the
        // signature and version byte are read only when they are present.
        if (left < 27 || std::memcmp(d + pos, "OggS", 4) != 0 || d[pos + 4] != 0) {
            error = "damaged Ogg page at byte " + std::to_string(pos);
            return false;
        }
        // Byte 26 counts the entries of the segment table, and each entry adds 0 to 255 bytes to
        // the body. The table must therefore be known to fit before it is summed, and the body
        // after that.
        size_t segments = d[pos + 26];
        if (left < 27 + segments) {
            error = "truncated Ogg page at byte " + std::to_string(pos);
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += d[pos + 27 + i];
        }
        size_t size = 27 + segments + body;
        if (left < size) {
            error = "truncated Ogg page at byte " + std::to_string(pos);
            return false;
        }
        // The checksum is defined over the page with its own four checksum bytes set to zero. The
        // input is read-only, so that is done on a copy.
        std::vector<std::uint8_t> page(d + pos, d + pos + size);
        std::uint32_t stored = U32(page.data() + 22);
        std::memset(page.data() + 22, 0, 4);
        if (OggCrc(page.data(), page.size()) != stored) {
            error = "checksum mismatch in Ogg page at byte " + std::to_string(pos);
            return false;
        }
        // Only the first page is checked for content: it must carry the start-of-stream flag, and
        // its body must open with packet type 1 and "vorbis".
        if (pages == 0) {
            bool firstOfStream = (d[pos + 5] & 0x02) != 0;
            if (!firstOfStream || body < 7 ||
                std::memcmp(d + pos + 27 + segments, "\x01vorbis", 7) != 0) {
                error = "not an Ogg Vorbis stream";
                return false;
            }
        }
        ++pages;
        pos += size;
    }
    return pages > 0;
}

}  // namespace

std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::uint8_t* d = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    // A chunk header takes 8 bytes, so this condition also keeps the subtraction for `available`
    // from wrapping below zero.
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = d + pos;
        size_t size = U32(chunk + 4);
        size_t available = n - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "broken format chunk";
                return std::nullopt;
            }
            const std::uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            std::uint32_t rate = U32(f + 4);
            // A rate above the limit becomes 0, which the later check reports as invalid; the cast
            // to int therefore never sees a value out of range.
            frequency = rate > kMaxFrequency ? 0 : static_cast<int>(rate);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                // The extensible form keeps the real encoding in the first two bytes of its
                // sub-format field at offset 24, so the chunk must reach at least 26 bytes.
                if (size < 26) {
                    error = "broken extensible format chunk";
                    return std::nullopt;
                }
                format = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream often leave the size unset; take what is there.
            data = chunk + 8;
            dataSize = std::min(size, available);
            // The search ends at the first data chunk, so a file whose format chunk comes later
            // fails with "no format chunk".
            break;
        }
        if (size > available) {
            break;
        }
        // Chunks are padded to an even length that their size field leaves out: a size of 5 moves
        // on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }

    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        error = "unsupported encoding " + std::to_string(format) + " (only PCM and float)";
        return std::nullopt;
    }
    bool bitsOk = isFloat ? (bits == 32 || bits == 64)
                          : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (only mono and stereo)";
        return std::nullopt;
    }
    if (frequency <= 0) {
        error = "invalid sample rate";
        return std::nullopt;
    }
    // 16-bit stereo must say 2 * 16 / 8 = 4. This ties the file's own value to the step used when
    // reading, so the loop below stays inside the data, and it rules out a zero divisor for the
    // frame count.
    if (blockAlign != channels * bits / 8) {
        error = "inconsistent block size";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    // A partial frame at the end is dropped: 10 bytes with 4-byte frames give 2 frames.
    size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.samples.resize(frames * static_cast<size_t>(channels));
    const int step = bits / 8;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = ReadSample(data + i * static_cast<size_t>(step), bits, isFloat);
    }
    return pcm;
}

std::optional<PcmData> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // stb_vorbis takes the length as an int, so a larger buffer could not be passed on whole.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return std::nullopt;
    }
    if (!CheckOggPages(bytes, error)) {
        return std::nullopt;
    }
    int channels = 0;
    int frequency = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &frequency, &output);
    // A negative count is a decoder error and zero an empty stream. The output comes from malloc
    // and must be freed on each way out; free accepts null.
    if (frames <= 0 || !output) {
        std::free(output);
        error = frames == 0 ? "no samples" : "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    PcmData pcm;
    if (channels < 1 || channels > 2 || frequency <= 0 || frequency > kMaxFrequency) {
        std::free(output);
        error = std::to_string(channels) + " channels at " + std::to_string(frequency) +
                " Hz (only mono and stereo)";
        return std::nullopt;
    }
    pcm.channels = channels;
    pcm.frequency = frequency;
    // The frame count is widened before the multiplication, so the product is not computed as an
    // int.
    pcm.samples.assign(output, output + static_cast<size_t>(frames) * channels);
    std::free(output);
    return pcm;
}

}  // namespace engine
