// The ad subsystem's enumerations: unit types, the sixteen unit states, what the game last
// asked of a manager, and the source callback names used as report steps.
#pragma once

#include <array>
#include <string_view>

#include "sdk/core/EnumNames.h"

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

template <>
struct EnumNames<OnAdState> {
    static constexpr std::array<std::string_view, 9> kNames = {"OnAdLoaded",
                                                               "OnAdFailedToLoad",
                                                               "OnAdOpening",
                                                               "OnAdClosed",
                                                               "OnPaidEvent",
                                                               "OnAdFailedToShow",
                                                               "OnAdDidRecordImpression",
                                                               "OnUserEarnedReward",
                                                               "OnAdClick"};
};
template <>
struct EnumNames<Ad::ADType> {
    static constexpr std::array<std::string_view, 3> kNames = {"Banner", "Interstitial", "Reward"};
};
template <>
struct EnumNames<Ad::AdState> {
    static constexpr std::array<std::string_view, 16> kNames = {"None",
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
};
template <>
struct EnumNames<Ad::TriggerAdState> {
    static constexpr std::array<std::string_view, 3> kNames = {"None", "Show", "Hide"};
};

static_assert(NamesEndWith(OnAdState::OnAdClick));
static_assert(NamesEndWith(Ad::ADType::Reward));
static_assert(NamesEndWith(Ad::AdState::OnAdClick));
static_assert(NamesEndWith(Ad::TriggerAdState::Hide));

namespace Ad {
// The one ToString of the SDK, also for unqualified calls from inside this namespace.
using BriskSDK::ToString;
}  // namespace Ad
}  // namespace BriskSDK
