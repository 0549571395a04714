// FuzzSupport: what the harnesses share: the input as text or bytes, a scratch folder of the
// process for parsers that read files, and a quiet log (a parser logs on every bad input, and
// writing those lines would be most of the work).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

/// The scratch folder of this process: in memory where there is such a folder, since parsers
/// that sync their files cost far less there.
inline const std::filesystem::path& ScratchPath() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path shm("/dev/shm");
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        return base / ("lr-fuzz-" + std::to_string(static_cast<long>(::getpid())));
    }();
    return dir;
}

/// The scratch folder, emptied for every input; removed when the process ends.
inline const std::filesystem::path& FreshDir() {
    static const bool cleanup = [] {
        ScratchPath();  // constructed first, so it outlives the handler
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchPath(), ignored);
        });
        return true;
    }();
    (void)cleanup;
    std::error_code ec;
    std::filesystem::remove_all(ScratchPath(), ec);
    std::filesystem::create_directories(ScratchPath(), ec);
    return ScratchPath();
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
