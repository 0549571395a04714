// AtomicFile: whole-file writes that never leave a half-written file behind (a temporary file
// in the same folder, flushed, then renamed over the target), and size-capped reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

/// Replaces `file` with `data`. False with a reason in `error` when it could not; the old
/// content is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error = nullptr);

/// The whole content of `file`, or nothing when it is missing, unreadable or over `maxBytes`
/// (`error` says which; empty for a missing file).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

}  // namespace cloud
