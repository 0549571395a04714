// FileMgr: whole-file reads and writes of the SDK's file cache, with log lines and failure
// reports. A write goes to a temporary file that replaces the target only once complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BriskSDK::Tools {

using Bytes = std::vector<std::uint8_t>;

class FileMgr {
public:
    /// The largest file ReadFile reads whole (catalogues, cached documents, pictures).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    static bool Exists(std::string_view path);

    /// The whole file, or nothing (logged and reported) when it cannot be read.
    static std::optional<Bytes> ReadFile(std::string_view filePath);

    /// Replaces the file with `bytes`. The data goes to a temporary file beside it, is flushed
    /// and then renamed over the target, so that a crash never leaves a half-written file that
    /// would later count as valid. Only the SDK's own folders are written: its file cache (bare
    /// names, where SdkTools::PathForFile puts them) and anything under the persistent data
    /// folder; any other path is refused. Failures are logged and reported (a refusal as
    /// AccessDenied); the old file then stays. True when the file was written.
    static bool SaveFile(std::span<const std::uint8_t> bytes, std::string_view path);
    static bool SaveFile(std::string_view text, std::string_view path);

    /// Whether SaveFile may write `path` (symbolic links resolved).
    static bool InsideSdkFolders(std::string_view path);

    /// The name a failure is reported under for an errno value ("FileNotFound", ...).
    static std::string_view ErrorTypeName(int err);
};

}  // namespace BriskSDK::Tools
