/*
 * Streams samples behind a 44-byte header whose size fields are unknown until the end. Open writes
 * it with a data size of zero, Write appends samples and counts their bytes, and Flush overwrites
 * it with the count so far, as Close does once more. A failed write turns later writes and flushes
 * into no-ops until the next Open.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

void Put16(char* p, std::uint32_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(char* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

// A RIFF size field cannot say more than 4 GiB; longer files keep the largest value.
constexpr std::uint64_t kMaxData = std::numeric_limits<std::uint32_t>::max() - 36;

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int channels, int frequency) {
    // Finishes an earlier file while dataBytes_ and the format fields still describe it.
    Close();
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        Log::Error("Audio: cannot write the mix to {}", path);
        return false;
    }
    path_ = path;
    channels_ = channels;
    frequency_ = frequency;
    dataBytes_ = 0;
    failed_ = false;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    // The cap leaves room for the 36 header bytes added to the RIFF size below, so that sum cannot
    // wrap.
    std::uint32_t data = static_cast<std::uint32_t>(std::min(dataBytes_, kMaxData));
    char h[44] = {};
    auto tag = [&h](int at, const char* s) {
        for (int i = 0; i < 4; ++i) {
            h[at + i] = s[i];
        }
    };
    tag(0, "RIFF");
    Put32(h + 4, 36 + data);
    tag(8, "WAVE");
    tag(12, "fmt ");
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<std::uint32_t>(channels_));
    Put32(h + 24, static_cast<std::uint32_t>(frequency_));
    // Bytes per second and, below, bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(h + 28, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    Put16(h + 32, static_cast<std::uint32_t>(channels_ * 2));
    Put16(h + 34, 16);
    tag(36, "data");
    Put32(h + 40, data);
    out_.seekp(0);
    out_.write(h, sizeof h);
    // Back to the end, or the next Write would overwrite the samples right after the header.
    out_.seekp(0, std::ios::end);
}

void WavWriter::Write(const std::int16_t* samples, size_t count) {
    if (!out_.is_open() || failed_) {
        return;
    }
    // WAV is little-endian, as is every platform the game ships on.
    out_.write(reinterpret_cast<const char*>(samples),
               static_cast<std::streamsize>(count * sizeof(std::int16_t)));
    // `count` is in samples, not frames: 480 stereo frames are 960 samples and add 1920 bytes.
    dataBytes_ += count * sizeof(std::int16_t);
    if (!out_) {
        failed_ = true;
        Log::Error("Audio: writing the mix to {} failed; the rest is dropped", path_);
    }
}

void WavWriter::Flush() {
    if (!out_.is_open() || failed_) {
        return;
    }
    WriteHeader();
    out_.flush();
}

void WavWriter::Close() {
    if (!out_.is_open()) {
        return;
    }
    Flush();
    out_.close();
}

}  // namespace engine
