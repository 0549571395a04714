// WavWriter: streams 16-bit PCM into a WAV file, keeping the header's sizes right after every
// Flush so a file cut short by a crash still opens.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or truncates) the file; false with one log line on failure.
    bool Open(const std::string& path, int channels, int frequency);
    bool isOpen() const { return out_.is_open(); }
    void Write(const std::int16_t* samples, size_t count);
    /// Rewrites the header with the sizes so far.
    void Flush();
    void Close();

private:
    void WriteHeader();

    std::ofstream out_;
    std::string path_;
    int channels_ = 0;
    int frequency_ = 0;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
