// FullScreenUnit<Kind>: what the network's full-screen units (Interstitial, Reward) share: the
// client object rebuilt on every request, shown once per load, and its callbacks — which arrive
// on a thread of the client — queued to the main thread and turned into unit states with their
// log lines and reports. Kind supplies the client object's type, how it is made and let go, the
// unit's log wording and any extra callbacks (the reward).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdObjects.h"

namespace BriskSDK::Ad {

template <typename Kind>
class FullScreenUnit : public AdBase {
public:
    using AdObject = typename Kind::AdObject;

    FullScreenUnit(int id, std::string adUnitId, bool isNpa)
        : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}
    ~FullScreenUnit() override { Release(); }

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Kind::kType; }

    /// Whether the client object holds a loaded ad (false before the first request).
    bool IsLoaded() const override {
        if (!m_Ad) {
            return false;
        }
        bool loaded = m_Ad->IsLoaded();
        engine::Log::Info("AD: {} Check IsLoaded : {} , Id:{}", Kind::kName,
                          loaded ? "True" : "False", Id());
        return loaded;
    }

    void CreateAd() override {
        AdBase::CreateAd();
        Release();
        Tools::MainThreadDispatcher::Instance();  // made here, on the main thread
        m_Ad = Kind::Create(*AdMgr::Client(), AdUnitId());
        std::weak_ptr<void> life = Lifeline();
        AdObject& ad = *m_Ad;
        ad.OnAdLoaded.Subscribe([this, life] { QueueWork(life, [this] { HandleAdLoaded(); }); });
        ad.OnAdFailedToLoad.Subscribe([this, life](const adnet::AdError& error) {
            QueueWork(life, [this, error] { HandleAdFailedToLoad(error); });
        });
        ad.OnAdOpening.Subscribe([this, life] { QueueWork(life, [this] { HandleAdOpening(); }); });
        ad.OnAdFailedToShow.Subscribe([this, life](const adnet::AdError& error) {
            QueueWork(life, [this, error] { HandleAdFailedToShow(error); });
        });
        ad.OnAdDidRecordImpression.Subscribe(
            [this, life] { QueueWork(life, [this] { HandleAdDidRecordImpression(); }); });
        ad.OnPaidEvent.Subscribe([this, life](const adnet::AdValue&) {
            QueueWork(life, [this] { HandlePaidEvent(); });
        });
        SubscribeExtra(ad, life);
        ad.OnAdClosed.Subscribe([this, life] { QueueWork(life, [this] { HandleAdClosed(); }); });
    }

    void Show(const std::string& adPos) override {
        AdBase::Show(adPos);
        if (m_Ad) {
            m_Ad->Show();
        }
    }

    /// The base step only: a full-screen ad is not taken off the screen by the game.
    void Hide() override { AdBase::Hide(); }

protected:
    void ADType(Ad::ADType) override {}
    void RequestAd() override {
        CreateAd();
        m_Ad->LoadAd(GetAdRequest());
    }

    /// Callbacks of one kind only (the reward); subscribed before the close.
    virtual void SubscribeExtra(AdObject& /*ad*/, std::weak_ptr<void> /*life*/) {}

private:
    void Release() {
        if (m_Ad) {
            Kind::Release(*m_Ad);
            m_Ad.reset();
        }
    }

    void HandleAdLoaded() {
        engine::Log::Info("AD: {} AdLoaded, Id:{}", Kind::kName, Id());
        ReportStep(ToString(OnAdState::OnAdLoaded));
        HandleOnAdLoaded();
    }
    void HandleAdFailedToLoad(const adnet::AdError& error) {
        engine::Log::Info("AD: {} AdFailedToLoad with message: {} Id:{}", Kind::kName,
                          error.ToString(), Id());
        ReportLoadFailure(error.GetCode(), error.GetMessage());
        HandleOnAdFailedToLoad();
    }
    void HandleAdOpening() {
        Kind::LogOpening(Id());
        ReportStep(ToString(OnAdState::OnAdOpening));
        HandleOnAdOpening();
    }
    void HandleAdClosed() {
        engine::Log::Info("AD: {} AdClosed, Id:{}", Kind::kName, Id());
        ReportStep(ToString(OnAdState::OnAdClosed));
        HandleOnAdClosed();
    }
    void HandleAdFailedToShow(const adnet::AdError& error) {
        Kind::LogShowFailure(Id(), error);
        ReportShowFailure(error.GetCode());
        HandleOnAdFailedShow();
    }
    void HandleAdDidRecordImpression() {
        engine::Log::Info("AD: {} AdDidRecordImpression, Id:{}", Kind::kName, Id());
        ReportStep(ToString(OnAdState::OnAdDidRecordImpression));
        HandleOnAdDidRecordImpression();
    }
    void HandlePaidEvent() {
        engine::Log::Info("AD: {} PaidEvent, Id:{}", Kind::kName, Id());
        ReportStep(ToString(OnAdState::OnPaidEvent));
        HandleOnPaidEvent();
    }

    std::shared_ptr<AdObject> m_Ad;
};

}  // namespace BriskSDK::Ad
