// FuzzSupport: what the harnesses share: the input as text or bytes, a scratch folder of the
// process for parsers that read files, and a quiet log (a parser logs on every bad input, and
// writing those lines would be most of the work).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

/// Mutes the log once per process (LR_FUZZ_LOG=1 keeps it, to see what an input does).
inline void Quiet() {
    static const bool once = [] {
        if (std::getenv("LR_FUZZ_LOG") == nullptr) {
            engine::Log::EchoToStderr(false);
            engine::Log::Enabled(false);
        }
        return true;
    }();
    (void)once;
}

/// A folder of this process, emptied for every input.
inline const std::filesystem::path& FreshDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("lr-fuzz-" + std::to_string(static_cast<long>(::getpid())));
        return d;
    }();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
