// FileIO: the one set of whole-file helpers every layer uses: writes that never leave a
// half-written file behind (a temporary file beside the target, flushed, renamed over it, the
// rename made durable), reads capped at a size, a loop that writes a whole buffer to a file
// descriptor, and the check that a name from outside is a plain file name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

/// Why a file operation failed: the errno value and a message naming the file.
struct FileError {
    int code = 0;
    std::string message;
};

/// Writes all of `data` to `fd`, retrying short and interrupted writes. False on an error
/// (errno tells which).
bool WriteAll(int fd, std::string_view data);

/// Replaces `file` with `data`: written to a temporary file in the same folder, flushed, then
/// renamed over the target, so a crash leaves either the old or the new content. On failure the
/// old content is untouched and no temporary file is left.
std::optional<FileError> WriteAtomically(const std::filesystem::path& file, std::string_view data);

/// The whole content of the regular file `file`, or nothing when it is missing (code ENOENT),
/// not a regular file, unreadable, or larger than `maxBytes` (code EFBIG).
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::size_t maxBytes,
                                       FileError* error = nullptr);

/// The cap of files read whole by the resource readers (scenes, prefabs, textures, fonts).
inline constexpr std::size_t kMaxResourceBytes = std::size_t{256} << 20;

/// Whether `name`, which comes from outside, names a file inside a folder and nothing else: not
/// empty, no "/" or "\\", not "." or "..", no NUL.
bool IsPlainFileName(std::string_view name);

/// Whether `path`, which comes from outside, stays inside the folder it is taken against: not
/// empty, not absolute, no "..".
bool IsPathInside(std::string_view path);

}  // namespace engine::files
