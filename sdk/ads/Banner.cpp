/*
 * Drives one banner view of the network client through creation, loading, showing and hiding. A
 * request builds a new view, subscribes to its callbacks and only then starts the load. Each
 * callback is passed through QueueWork to a Handle method on the main thread, which logs, reports
 * and, except for a close, ends in the matching HandleOn step of the base. The view pointer is
 * null until the first request, so showing, hiding and destruction check it.
 */
#include "sdk/ads/Banner.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdClient.h"

namespace BriskSDK::Ad {

Banner::Banner(int id, std::string adUnitId, bool isNpa, adnet::AdSize adSize,
               adnet::AdPosition adPosition)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_AdSize(adSize), m_AdPosition(adPosition) {}

Banner::~Banner() {
    if (m_BannerView) {
        m_BannerView->Destroy();
    }
}

void Banner::CreateAd() {
    AdBase::CreateAd();
    // The earlier view is destroyed before its replacement is made, so the unit never holds two
    // views.
    if (m_BannerView) {
        m_BannerView->Destroy();
        m_BannerView.reset();
    }
    Tools::MainThreadDispatcher::Instance();  // made here, on the main thread, before callbacks
    std::shared_ptr<adnet::AdClient> client = AdMgr::Client();
    m_BannerView = client->CreateBannerView(AdUnitId(), m_AdSize, m_AdPosition);
    // The callbacks come on a thread of the client: they only queue work for the main thread.
    std::weak_ptr<void> life = Lifeline();
    m_BannerView->OnAdLoaded.Subscribe(
        [this, life] { QueueWork(life, [this] { HandleAdLoaded(); }); });
    // The error is captured by value, because the reference may not outlive the callback while the
    // queued work runs later.
    m_BannerView->OnAdFailedToLoad.Subscribe([this, life](const adnet::AdError& error) {
        QueueWork(life, [this, error] { HandleAdFailedToLoad(error); });
    });
    m_BannerView->OnAdOpening.Subscribe(
        [this, life] { QueueWork(life, [this] { HandleAdOpening(); }); });
    m_BannerView->OnAdClosed.Subscribe(
        [this, life] { QueueWork(life, [this] { HandleAdClosed(); }); });
    m_BannerView->OnPaidEvent.Subscribe(
        [this, life](const adnet::AdValue&) { QueueWork(life, [this] { HandlePaidEvent(); }); });
}

void Banner::RequestAd() {
    // CreateAd comes first because it sets the view that LoadAd uses, with the subscriptions
    // already in place.
    CreateAd();
    m_BannerView->LoadAd(GetAdRequest());
}

void Banner::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (m_BannerView) {
        m_BannerView->Hide();
        m_BannerView->Show();
    }
}

void Banner::Hide() {
    AdBase::Hide();
    if (m_BannerView) {
        m_BannerView->Hide();
    }
}

void Banner::HandleAdLoaded() {
    // The hide must precede HandleOnAdLoaded: a show made in answer to that step would otherwise
    // be undone at once.
    if (m_BannerView) {
        m_BannerView->Hide();  // a fresh banner is never left on screen by itself
    }
    engine::Log::Info("AD: Banner AdLoaded, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdLoaded));
    HandleOnAdLoaded();
}

void Banner::HandleAdFailedToLoad(const adnet::AdError& error) {
    engine::Log::Info("AD: Banner AdFailedToLoad with message: {}Id:{}", error.ToString(), Id());
    ReportLoadFailure(error.GetCode(), error.GetMessage());
    HandleOnAdFailedToLoad();
}

void Banner::HandleAdOpening() {
    engine::Log::Info("AD: Banner AdOpened, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdOpening));
    HandleOnAdOpening();
}

void Banner::HandleAdClosed() {
    // Logged and reported only: the unit's state stays and the manager is not told.
    engine::Log::Info("AD: Banner AdClosed, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnAdClosed));
}

void Banner::HandlePaidEvent() {
    engine::Log::Info("AD: Banner PaidEvent, Id:{}", Id());
    ReportStep(ToString(OnAdState::OnPaidEvent));
    HandleOnPaidEvent();
}

}  // namespace BriskSDK::Ad
