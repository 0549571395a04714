// The shapes the self-promotion panels talk in: the state callback (ad unit states of
// BriskSDK::Ad), the game source a panel draws from, and the tap action of icons and banners.
// Games are shared, so that a panel keeps the game it shows even when a newer remote catalogue
// replaces the lists meanwhile.
#pragma once

#include <functional>
#include <memory>

#include "sdk/ads/AdTypes.h"
#include "sdk/selfads/SelfAd.h"

namespace BriskSDK::SelfAds {

using SelfAdPtr = std::shared_ptr<const SelfAd>;

/// Told what happens on a panel: shown, a game tapped, closed, closed after the count-down.
using ActionAdState = std::function<void(Ad::AdState)>;
/// Where a panel gets each game it shows; may give none.
using GetSelfAd = std::function<SelfAdPtr()>;
/// What a tap on an icon or banner does with the game it shows (none when it shows none).
using SelfAdAction = std::function<void(const SelfAd*)>;
/// A plain action (the reward of the rewarded panel).
using Action = std::function<void()>;

}  // namespace BriskSDK::SelfAds
