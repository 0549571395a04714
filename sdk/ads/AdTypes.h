// The ad subsystem's enumerations: unit types, the sixteen unit states, what the game last
// asked of a manager, and the source callback names used as report steps.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace BriskSDK {

/// Names of the ad sources' callbacks, used only as step names in reports.
enum class OnAdState : int {
    OnAdLoaded = 0,
    OnAdFailedToLoad = 1,
    OnAdOpening = 2,
    OnAdClosed = 3,
    OnPaidEvent = 4,
    OnAdFailedToShow = 5,
    OnAdDidRecordImpression = 6,
    OnUserEarnedReward = 7,
    OnAdClick = 8,
};

namespace Ad {

enum class ADType : int { Banner = 0, Interstitial = 1, Reward = 2 };

/// A unit's states (the last event, and the load state managers decide on).
enum class AdState : int {
    None = 0,
    OnNoAdLoaded = 1,
    OnAdLoading = 2,
    OnAdLoaded = 3,
    OnAdFailedToLoad = 4,
    OnAdTimeOutLoad = 5,
    OnAdShow = 6,
    OnAdFailedShow = 7,
    OnAdOpening = 8,
    OnAdDidRecordImpression = 9,
    OnPaidEvent = 10,
    OnAdClosed = 11,
    OnAdHided = 12,
    OnAdReward = 13,
    OnRemoveAds = 14,
    OnAdClick = 15,
};

/// What the game last asked of a manager.
enum class TriggerAdState : int { None = 0, Show = 1, Hide = 2 };

}  // namespace Ad

namespace detail {

inline constexpr std::array<std::string_view, 9> kOnAdState = {"OnAdLoaded",
                                                               "OnAdFailedToLoad",
                                                               "OnAdOpening",
                                                               "OnAdClosed",
                                                               "OnPaidEvent",
                                                               "OnAdFailedToShow",
                                                               "OnAdDidRecordImpression",
                                                               "OnUserEarnedReward",
                                                               "OnAdClick"};
inline constexpr std::array<std::string_view, 3> kADType = {"Banner", "Interstitial", "Reward"};
inline constexpr std::array<std::string_view, 16> kUnitAdState = {"None",
                                                                  "OnNoAdLoaded",
                                                                  "OnAdLoading",
                                                                  "OnAdLoaded",
                                                                  "OnAdFailedToLoad",
                                                                  "OnAdTimeOutLoad",
                                                                  "OnAdShow",
                                                                  "OnAdFailedShow",
                                                                  "OnAdOpening",
                                                                  "OnAdDidRecordImpression",
                                                                  "OnPaidEvent",
                                                                  "OnAdClosed",
                                                                  "OnAdHided",
                                                                  "OnAdReward",
                                                                  "OnRemoveAds",
                                                                  "OnAdClick"};
inline constexpr std::array<std::string_view, 3> kTriggerAdState = {"None", "Show", "Hide"};

template <std::size_t N, typename E>
constexpr std::string_view AdNameOf(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

}  // namespace detail

/// A member's name as text (log lines and event segments); empty outside the enumeration.
constexpr std::string_view ToString(OnAdState v) {
    return detail::AdNameOf(detail::kOnAdState, v);
}

namespace Ad {

constexpr std::string_view ToString(ADType v) {
    return BriskSDK::detail::AdNameOf(BriskSDK::detail::kADType, v);
}
constexpr std::string_view ToString(AdState v) {
    return BriskSDK::detail::AdNameOf(BriskSDK::detail::kUnitAdState, v);
}
constexpr std::string_view ToString(TriggerAdState v) {
    return BriskSDK::detail::AdNameOf(BriskSDK::detail::kTriggerAdState, v);
}

}  // namespace Ad
}  // namespace BriskSDK
