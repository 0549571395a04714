/*
 * Builds clips from raw samples, from encoded bytes or from a file, and returns null with a logged
 * reason when that fails. LoadFile reads the whole file and passes it to Decode, which picks a
 * decoder; Create checks its samples itself. The routes end in the constructor, which fixes the
 * length once.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, PcmData pcm)
    : Object(std::move(name)), pcm_(std::move(pcm)) {
    // Divides as double so that long clips keep their precision: 66150 frames at 44100 Hz give 1.5
    // s. A zero frequency gives length 0 instead of a division by zero.
    length_ = pcm_.frequency > 0
                  ? static_cast<float>(static_cast<double>(pcm_.frames()) / pcm_.frequency)
                  : 0.0f;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
    // The channel range is tested before the modulo, so it never divides by zero; five samples in
    // stereo fail because the last frame would be half full.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip '{}': {} samples, {} channels at {} Hz is not a playable clip", name,
                   samples.size(), channels, frequency);
        return nullptr;
    }
    PcmData pcm{channels, frequency, std::move(samples)};
    return std::make_unique<AudioClip>(std::move(name), std::move(pcm));
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name,
                                             std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<PcmData> pcm;
    // Whatever lacks the Ogg signature goes to the WAV decoder, which gives the reason for unknown
    // formats.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        pcm = DecodeOgg(bytes, error);
    } else {
        pcm = DecodeWav(bytes, error);
    }
    if (!pcm) {
        Log::Error("AudioClip '{}' cannot be played: {}", name, error);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(*pcm));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(std::string name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip '{}': cannot open {}", name, path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Decode(std::move(name), bytes);
}

}  // namespace engine
