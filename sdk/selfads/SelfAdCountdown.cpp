/*
 * Holds the arithmetic of the count-down: choosing its length, stepping it by unscaled time and
 * formatting the whole seconds.
 */
#include "sdk/selfads/SelfAdCountdown.h"

#include <charconv>

namespace BriskSDK::SelfAds {

float SelfAdCountdown::RewardSeconds(int a) {
    // Draws 0..14 give 15 s, 15..29 give 20 s and 30..99 give 30 s.
    if (a < 15) {
        return 15.0f;
    }
    return a < 30 ? 20.0f : 30.0f;
}

void SelfAdCountdown::Start(float seconds) {
    m_MaxCountDown = seconds;
    m_countDown = seconds;
}

void SelfAdCountdown::Step(float unscaledDeltaTime) {
    m_countDown -= unscaledDeltaTime;
}

std::string_view SelfAdCountdown::text() {
    // 4.9 shows as "4" and -0.4 as "0". The returned view points into text_, so the next call
    // overwrites it.
    const int whole = static_cast<int>(m_countDown);  // truncation toward zero
    auto [end, ec] = std::to_chars(text_.data(), text_.data() + text_.size(), whole);
    return ec == std::errc() ? std::string_view(text_.data(), end - text_.data())
                             : std::string_view{};
}

}  // namespace BriskSDK::SelfAds
