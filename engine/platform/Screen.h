// Screen: the size of the drawable area (set by the window, or the headless size) and the
// screen's sleep setting.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct ScreenSize {
    int width;
    int height;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    /// Set by the window on every resize, or once from --size in a headless run.
    static void SetSize(int width, int height);

    /// Values of sleepTimeout: never dim the screen, or leave it to the system's setting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void sleepTimeout(int value);

    /// Parses "WxH" (both positive, at most 16384); nothing for anything else.
    static std::optional<ScreenSize> ParseSize(std::string_view text);
};

}  // namespace engine
