/*
 * Counts and cuts UTF-8 text by looking for the bytes that start a character, without decoding or
 * validating it.
 */
#include "sdk/core/Analytics/EventName.h"

namespace BriskSDK::Analytics {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

std::string_view CodePointPrefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < count; ++seen) {
        ++i;
        // Keeps continuation bytes with their lead byte: "é!" with count 1 moves i to 1, then 2.
        while (i < text.size() && IsContinuation(text[i])) {
            ++i;
        }
    }
    return text.substr(0, i);
}

}  // namespace BriskSDK::Analytics
