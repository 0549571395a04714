#include "sdk/ads/Interstitial.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdClient.h"

namespace BriskSDK::Ad {

Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

Interstitial::~Interstitial() {
    if (m_InterstitialAd) {
        m_InterstitialAd->Destroy();
    }
}

bool Interstitial::IsLoaded() const {
    if (!m_InterstitialAd) {
        return false;
    }
    bool loaded = m_InterstitialAd->IsLoaded();
    engine::Log::Info("AD: Interstitial Check IsLoaded : {} , Id:{}", loaded ? "True" : "False",
                      Id());
    return loaded;
}

void Interstitial::CreateAd() {
    AdBase::CreateAd();
    if (m_InterstitialAd) {
        m_InterstitialAd->Destroy();
        m_InterstitialAd.reset();
    }
    Tools::MainThreadDispatcher::Instance();  // made here, on the main thread, before callbacks
    m_InterstitialAd = AdMgr::Client()->CreateInterstitialAd(AdUnitId());
    // The callbacks come on a thread of the client: they only queue work for the main thread.
    std::weak_ptr<void> life = Lifeline();
    adnet::InterstitialAd& ad = *m_InterstitialAd;
    ad.OnAdLoaded.Subscribe([this, life] { QueueWork(life, [this] { HandleAdLoaded(); }); });
    ad.OnAdFailedToLoad.Subscribe([this, life](const adnet::AdError& error) {
        QueueWork(life, [this, error] { HandleAdFailedToLoad(error); });
    });
    ad.OnAdOpening.Subscribe([this, life] { QueueWork(life, [this] { HandleAdOpening(); }); });
    ad.OnAdClosed.Subscribe([this, life] { QueueWork(life, [this] { HandleAdClosed(); }); });
    ad.OnAdFailedToShow.Subscribe([this, life](const adnet::AdError& error) {
        QueueWork(life, [this, error] { HandleAdFailedToShow(error); });
    });
    ad.OnAdDidRecordImpression.Subscribe(
        [this, life] { QueueWork(life, [this] { HandleAdDidRecordImpression(); }); });
    ad.OnPaidEvent.Subscribe(
        [this, life](const adnet::AdValue&) { QueueWork(life, [this] { HandlePaidEvent(); }); });
}

void Interstitial::RequestAd() {
    CreateAd();
    m_InterstitialAd->LoadAd(GetAdRequest());
}

void Interstitial::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (m_InterstitialAd) {
        m_InterstitialAd->Show();
    }
}

void Interstitial::Hide() {
    AdBase::Hide();
}

void Interstitial::HandleAdLoaded() {
    engine::Log::Info("AD: Interstitial AdLoaded, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdLoaded));
    HandleOnAdLoaded();
}

void Interstitial::HandleAdFailedToLoad(const adnet::AdError& error) {
    engine::Log::Info("AD: Interstitial AdFailedToLoad with message: {} Id:{}", error.ToString(),
                      Id());
    ReportLoadFailure(error.GetCode(), error.GetMessage());
    HandleOnAdFailedToLoad();
}

void Interstitial::HandleAdOpening() {
    engine::Log::Info("AD: Interstitial AdOpening, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdOpening));
    HandleOnAdOpening();
}

void Interstitial::HandleAdClosed() {
    engine::Log::Info("AD: Interstitial AdClosed, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdClosed));
    HandleOnAdClosed();
}

void Interstitial::HandleAdFailedToShow(const adnet::AdError& error) {
    engine::Log::Info("AD: Interstitial FailedToShow, Id:{}, Error: {}", Id(), error.ToString());
    ReportShowFailure(error.GetCode());
    HandleOnAdFailedShow();
}

void Interstitial::HandleAdDidRecordImpression() {
    engine::Log::Info("AD: Interstitial AdDidRecordImpression, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdDidRecordImpression));
    HandleOnAdDidRecordImpression();
}

void Interstitial::HandlePaidEvent() {
    engine::Log::Info("AD: Interstitial PaidEvent, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnPaidEvent));
    HandleOnPaidEvent();
}

}  // namespace BriskSDK::Ad
