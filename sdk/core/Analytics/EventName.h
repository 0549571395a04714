// EventName: the character counting that event names are cut by. Names carry outside text
// (ad-network and HTTP error messages), so they are counted in characters (UTF-8 code points),
// not bytes, and a cut never splits a character, so a cut name is still valid UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace BriskSDK::Analytics {

/// The number of characters in UTF-8 `text` (a byte that does not start one counts with the
/// character before it).
std::size_t CodePointCount(std::string_view text);

/// The longest start of `text` that holds at most `count` characters.
std::string_view CodePointPrefix(std::string_view text, std::size_t count);

}  // namespace BriskSDK::Analytics
