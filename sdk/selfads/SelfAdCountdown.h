// SelfAdCountdown: the count-down of the two-game panel without its widgets: seconds left of a
// maximum, the share left for the radial fill, the whole seconds for the text, and the first
// tenth of a second in which the close button shows as disabled.
#pragma once

#include <array>
#include <string_view>

namespace BriskSDK::SelfAds {

class SelfAdCountdown {
public:
    /// The plain panel's count-down, in seconds.
    static constexpr float kPlainSeconds = 5.0f;
    /// How long the close button shows as disabled after the start.
    static constexpr float kCloseDisabledSeconds = 0.1f;

    /// The rewarded panel's count-down for a draw `a` in 0..99: 15 s below 15, 20 s below 30,
    /// 30 s otherwise.
    static float RewardSeconds(int a);

    void Start(float seconds);
    /// One frame of real time.
    void Step(float unscaledDeltaTime);

    float countDown() const { return m_countDown; }
    float maxCountDown() const { return m_MaxCountDown; }
    bool ranOut() const { return m_countDown <= 0.0f; }
    float fill() const { return m_MaxCountDown > 0.0f ? m_countDown / m_MaxCountDown : 0.0f; }
    bool closeDisabled() const { return m_MaxCountDown - m_countDown < kCloseDisabledSeconds; }
    /// The seconds left truncated to a whole number, as text (no allocation).
    std::string_view text();

private:
    float m_MaxCountDown = 0.0f;
    float m_countDown = 0.0f;
    std::array<char, 16> text_{};
};

}  // namespace BriskSDK::SelfAds
