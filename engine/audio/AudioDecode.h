// AudioDecode: WAV and Ogg Vorbis files decoded to interleaved 16-bit PCM, with a reason on
// failure. Never trusts the file: every size and count is checked against the bytes present.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    int channels = 0;                   ///< 1 or 2
    int frequency = 0;                  ///< frames per second
    std::vector<std::int16_t> samples;  ///< interleaved, frames × channels

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

/// PCM (8, 16, 24, 32 bit), IEEE float (32, 64 bit) and their extensible forms; mono or stereo.
std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
/// Ogg Vorbis through stb_vorbis; mono or stereo.
std::optional<PcmData> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
