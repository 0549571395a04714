// Ads: the game's door to advertisements. It forwards requests to the monetisation SDK, which
// is not part of the build yet: until it is, requests are logged as unavailable and dropped.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class Ads : public engine::Behaviour {
public:
    /// Asks for a rewarded video; its reward goes to GameInterface::gameInterface->AddCoins(5000).
    static void ShowReward();
    /// Offers an interstitial, then runs `action` (at once while no ad can be shown).
    static void showAdMobInterstitial(std::function<void()> action);
};
