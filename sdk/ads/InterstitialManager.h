// InterstitialManager: the interstitial slot: network interstitials, then the centred
// self-promotion panel. A show request waits behind the loading overlay, runs the game's
// continuation once — as soon as the ad opens or turns out to be unavailable — and is refused
// (the continuation runs at once) within ShowInterstitialCDTime seconds of the last shown one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdManagerBase.h"

namespace BriskSDK::Ad {

class InterstitialManager final : public AdManagerBase {
public:
    using Action = std::function<void()>;

    /// Seconds the loading overlay waits before it gives up (then hides after 2 s more).
    static constexpr float kLoadingSeconds = 5.0f;

    InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
    ~InterstitialManager() override;

    Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }

    /// Minimum seconds of real time from one shown interstitial to the next.
    float ShowInterstitialCDTime() const { return m_ShowInterstitialCDTime; }
    void ShowInterstitialCDTime(float seconds) { m_ShowInterstitialCDTime = seconds; }

    /// Shows an interstitial at `adPos`, then runs `showNextAction` once. With
    /// `isNoFillShowSelfAd` the self-promotion panel stands in when the network has none.
    void ShowInterstitial(const std::string& adPos, Action showNextAction, bool isNoFillShowSelfAd);

protected:
    void ADType(Ad::ADType) override {}

private:
    void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);
    /// Runs the pending continuation, if any, once.
    void ShowNext();

    float m_ShowInterstitialCDTime = 10.0f;
    float m_PreShowInterstitialTime = kNever;
    Action m_ShowNextAction;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace BriskSDK::Ad
