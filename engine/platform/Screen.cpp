/*
 * Keeps the drawable size and the sleep setting in two process-wide atomics, so threads can read
 * and set them without a lock. Both sides of the size share one 64-bit word: SetSize replaces them
 * together, while width() and height() each unpack their half of a fresh load. ParseSize touches
 * neither; it only turns text into a size.
 */
#include "engine/platform/Screen.h"

#include <atomic>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

// Width and height in one word, so that a reader never sees half of a resize.
constexpr std::uint64_t Pack(int w, int h) {
    // The cast to 32 bits keeps a negative side from spreading sign bits into the other half.
    // 1280x720 packs as 0x500000002D0.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) |
           static_cast<std::uint32_t>(h);
}
std::atomic<std::uint64_t> g_size{Pack(Screen::kDefaultWidth, Screen::kDefaultHeight)};
std::atomic<int> g_sleepTimeout{Screen::SystemSetting};

bool ParseSide(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that is no digit, so "720p" fails the end check;
    // "-5" parses but fails out > 0.
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kMaxSide;
}

}  // namespace

int Screen::width() {
    return static_cast<int>(g_size.load() >> 32);
}
int Screen::height() {
    return static_cast<int>(g_size.load() & 0xffffffffu);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: ignoring size {}x{}", width, height);
        return;
    }
    g_size = Pack(width, height);
}

int Screen::sleepTimeout() {
    return g_sleepTimeout;
}
void Screen::sleepTimeout(int value) {
    g_sleepTimeout = value;
}

std::optional<ScreenSize> Screen::ParseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    ScreenSize size{};
    // The split is at the first x: "1280x720x2" leaves "720x2" as the height, which is refused.
    if (!ParseSide(text.substr(0, x), size.width) || !ParseSide(text.substr(x + 1), size.height)) {
        return std::nullopt;
    }
    return size;
}

}  // namespace engine
