// AudioClip: a sound held in memory as 16-bit PCM (mono or stereo), loaded from WAV or Ogg
// Vorbis through Resources, or made in code. Sources play it; it never plays by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecode.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string name, PcmData pcm);

    /// A clip from samples made in code (tests, generated sounds); null for empty or bad input.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency);
    /// Decodes a WAV or Ogg Vorbis file held in memory, choosing by its header. On failure logs
    /// one line naming the clip and the reason, and returns null.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    /// Reads and decodes a file; null (with one log line) when missing or unreadable.
    static std::unique_ptr<AudioClip> LoadFile(std::string name, const std::string& path);

    /// Length in seconds.
    float length() const { return length_; }
    /// Frames per channel.
    int samples() const { return pcm_.frames(); }
    int frequency() const { return pcm_.frequency; }
    int channels() const { return pcm_.channels; }
    /// Interleaved 16-bit samples.
    const std::vector<std::int16_t>& data() const { return pcm_.samples; }

private:
    PcmData pcm_;
    float length_ = 0.0f;
};

}  // namespace engine
