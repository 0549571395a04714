// SelfAdFullScreenUnit<Kind>: what the self-promotion full-screen units (Interstitial,
// InterstitialCenter, Reward) share. Their source is the self-promotion manager: a request is
// answered one frame later through the main-thread queue (loaded, or — while the kind's skip
// counter is above zero — failed), a show opens the kind's panel, and the panel's states come
// back through the same queue as the unit's states with their log lines and reports.
#pragma once

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/ads/AdBase.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/selfads/SelfAdsTypes.h"

namespace BriskSDK::Ad::SelfAds {

/// How often the self-promotion panels draw a new game, in seconds.
inline constexpr float kRefreshTime = 10.0f;

template <typename Kind>
class SelfAdFullScreenUnit : public AdBase {
public:
    SelfAdFullScreenUnit(int id, std::string adUnitId, bool isNpa)
        : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Kind::kType; }
    /// Always false: every request is answered afresh, one frame later.
    bool IsLoaded() const override { return false; }
    /// The report of the base only: there is no source object to build.
    void CreateAd() override { AdBase::CreateAd(); }

    void Show(const std::string& adPos) override {
        AdBase::Show(adPos);
        if (::BriskSDK::SelfAds::SelfAdsMgr* mgr = ::BriskSDK::SelfAds::SelfAdsMgr::Instance()) {
            Kind::Open(*mgr, PanelCallback());
        }
    }
    /// The base step only: a full-screen panel is closed by the player.
    void Hide() override { AdBase::Hide(); }

    /// Requests left that fail before one succeeds (the skip counter), and its reset value.
    int ShowCd() const { return m_ShowCd; }
    int InitShowCd() const { return m_InitShowCd; }

protected:
    void ADType(Ad::ADType) override {}

    void RequestAd() override {
        CreateAd();
        if (Kind::Passes(m_ShowCd)) {
            m_ShowCd = m_InitShowCd;
            QueueWork([this] { Loaded(); });
        } else {
            --m_ShowCd;
            QueueWork([this] { FailedToLoad(); });
        }
    }

private:
    ::BriskSDK::SelfAds::ActionAdState PanelCallback() {
        return [this, life = Lifeline()](Ad::AdState state) {
            QueueWork(life, [this, state] { OnPanelState(state); });
        };
    }

    void Loaded() {
        engine::Log::Info("AD: {} AdLoaded, Id:{}", Kind::kName, Id());
        ReportStep(ToString(OnAdState::OnAdLoaded));
        HandleOnAdLoaded();
    }

    void FailedToLoad() {
        Analytics::Analytics::Event(
            {ToString(EventType::AD), "I", "FL", fmt::format("Id_{}", Id())}, {2});
        HandleOnAdFailedToLoad();
    }

    void OnPanelState(Ad::AdState state) {
        switch (state) {
            case Ad::AdState::OnAdDidRecordImpression:
                engine::Log::Info("AD: {} AdDidRecordImpression, Id:{}", Kind::kName, Id());
                ReportStep(ToString(OnAdState::OnAdDidRecordImpression));
                HandleOnAdDidRecordImpression();
                break;
            case Ad::AdState::OnAdReward:
                if constexpr (Kind::kType == Ad::ADType::Reward) {
                    ReportStep(ToString(OnAdState::OnUserEarnedReward));
                    engine::Log::Info("AD: Reward UserEarnedReward, Id:{}", Id());
                    HandleOnAdReward();
                }
                break;
            case Ad::AdState::OnAdClosed:
                engine::Log::Info("AD: {} AdClosed, Id:{}", Kind::kName, Id());
                ReportStep(ToString(OnAdState::OnAdClosed));
                HandleOnAdClosed();
                break;
            default:
                break;  // taps are the panel's own business
        }
    }

    int m_InitShowCd = Kind::kInitShowCd;
    int m_ShowCd = Kind::kInitShowCd;
};

}  // namespace BriskSDK::Ad::SelfAds
