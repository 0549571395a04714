/*
 * Turns outside text into log-ready or typed values. The parsers trim first and give an empty
 * optional unless the whole remaining text matches.
 */
#include "legacy/LegacyText.h"

#include <cctype>
#include <charconv>

namespace legacy {

std::string Printable(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    std::string out(text.substr(0, maxBytes));
    for (char& c : out) {
        // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so
        // turn into "?".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    if (cut) {
        out += "...";
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // std::from_chars takes a minus but no plus, so the plus is dropped here; without this
        // test "+-5" would pass as -5.
        if (text.starts_with('-') || text.starts_with('+')) {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end test refuses "12px"; the error code refuses 3000000000, which overflows an int.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

}  // namespace legacy
