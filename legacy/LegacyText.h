// LegacyText: small text helpers for outside text in the legacy service: a printable, capped
// form for log lines, trimming, and the number and boolean forms the legacy document uses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace legacy {

/// At most `maxBytes` of `text` with control characters shown as "?" (and "..." when cut).
std::string Printable(std::string_view text, std::size_t maxBytes);
/// `text` without leading and trailing spaces, tabs and line breaks.
std::string_view Trim(std::string_view text);
/// A whole decimal number (an optional sign, surrounding space allowed) that fits an int.
std::optional<int> ParseInt(std::string_view text);
/// "true" or "false" in any case, surrounding space allowed.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace legacy
