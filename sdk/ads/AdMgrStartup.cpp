// The facade's start-up: managers built with the stored consent, consent settled (the EEA check
// and, on a first start there, the dialog), the network client initialised within its time-out,
// and the staggered first requests.
#include <vector>

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/ConsentSettings.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/SdkGDPRConsentDialog.h"
#include "sdk/core/TermsOfServiceDialog.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdClient.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AdMgr::Init(std::shared_ptr<Config::SDKConfig> sdkConfig) {
    if (m_Inited) {
        return;
    }
    m_Inited = true;
    engine::Log::Info("AD: Init");
    Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr});
    m_SdkConfig = sdkConfig ? std::move(sdkConfig)
                            : std::shared_ptr<Config::SDKConfig>(&Config::SDKConfig::Instance(),
                                                                 [](Config::SDKConfig*) {});
    CreateAdManager(!IsEUAccpetPersonalizedAds());
    m_IsExecuteLoadMobileAds = false;
    RequestGDRPOrCreateAndLoads();
}

void AdMgr::RequestGDRPOrCreateAndLoads() {
    if (!m_Inited) {
        // The terms dialog may be closed before the start-up: there is nothing to load yet.
        engine::Log::Warning("AD: not started yet; consent and loading wait for Init");
        return;
    }
    if (IsSureEU()) {
        InitMobileAds();
    } else {
        RequestGDRP();
    }
}

// ---- consent -----------------------------------------------------------------------------

void AdMgr::RequestGDRP() {
    engine::Log::Info("AD: Request GDRP");
    // The check answers in a later frame (or at once from its cache); the frame loop goes on.
    std::weak_ptr<int> alive = m_Alive;
    SdkGDPRConsentDialog::IsGDPRApplicable([this, alive](bool possiblyInEEA) {
        if (alive.lock()) {
            EEAAnswered(possiblyInEEA);
        }
    });
}

void AdMgr::EEAAnswered(bool possiblyInEEA) {
    engine::Log::Info("AD: Is user possibly located in the EEA: {}", TrueFalse(possiblyInEEA));
    if (possiblyInEEA) {
        IsEU(true);
        std::weak_ptr<int> alive = m_Alive;
        ShowGDPRConsentDialogAndWait([this, alive](bool accepted) {
            if (alive.lock()) {
                GDRPAccpet(accepted);
            }
        });
    } else {
        InitMobileAds();
    }
    const std::string locate = std::string(ToString(BriskSDK::AdState::Locate)) + "GDPR";
    Analytics::Event({EventType::AD, locate, TrueFalse(possiblyInEEA)});
}

void AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) {
    const Config::ConsentSettings& links = Config::ConsentSettings::Current();
    std::vector<std::string> urls = {links.networkPrivacyUrl, links.enginePrivacyUrl,
                                     Config::SDKConfig::Instance().Url_Privacy()};
    SdkGDPRConsentDialog::Show(std::move(urls), [gdprAction = std::move(gdprAction)](bool answer) {
        if (gdprAction) {
            gdprAction(answer);
        }
        engine::Log::Error("{}", TrueFalse(answer));
    });
}

void AdMgr::GDRPAccpet(bool isAccpetPersonalizedAds) {
    engine::Log::Info("AD: GDRP Accpet Personalized Ads :{}", TrueFalse(isAccpetPersonalizedAds));
    Analytics::Event(
        {EventType::AD, BriskSDK::AdState::IsEUAccpetPAds, TrueFalse(isAccpetPersonalizedAds)});
    IsEUAccpetPersonalizedAds(isAccpetPersonalizedAds);
    SetNpa(!isAccpetPersonalizedAds);  // the ads loaded next follow the answer
    InitMobileAds();
}

void AdMgr::ShowTermsService() {
    const Config::SDKConfig& config = Config::SDKConfig::Instance();
    std::weak_ptr<int> alive = m_Alive;
    TermsOfServiceDialog::Show(config.ServiceLink(), config.Url_Privacy(), [this, alive] {
        Tools::MainThreadDispatcher::executeInUpdate([this, alive] {
            if (alive.lock()) {
                RequestGDRPOrCreateAndLoads();
            }
        });
    });
}

// ---- the network client ------------------------------------------------------------------

void AdMgr::InitMobileAds() {
    std::shared_ptr<adnet::AdClient> client = Client();
    std::weak_ptr<int> alive = m_Alive;
    // The completion may come on a thread of the client: it only hands over to the main
    // thread, where this facade may be checked and used.
    std::weak_ptr<adnet::AdClient> weakClient = client;
    client->Initialize([this, alive, weakClient](const adnet::InitializationStatus& status) {
        engine::Log::Info("AD: Initialize Complete");
        if (std::shared_ptr<adnet::AdClient> owner = weakClient.lock()) {
            owner->ExecuteOnMainThread([this, alive, status] {
                if (alive.lock()) {
                    HandleInitCompleteAction(status);
                }
            });
        }
    });
    if (ie_InitializeTimeOut) {
        StopCoroutine(ie_InitializeTimeOut);
    }
    ie_InitializeTimeOut = StartCoroutine(InitializeTimeOut(), "InitializeTimeOut");
}

engine::Routine AdMgr::InitializeTimeOut() {
    co_await engine::WaitForSecondsRealtime{kInitializeTimeOutSeconds};
    ie_InitializeTimeOut = {};
    engine::Log::Info("AD: Initialize Time Out");
    Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::TimeOut});
    LoadMobileAds();
}

void AdMgr::HandleInitCompleteAction(const adnet::InitializationStatus&) {
    // Reported here, on the main thread: the analytics queue belongs to it.
    Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::Success});
    LoadMobileAds();
}

void AdMgr::LoadMobileAds() {
    if (ie_InitializeTimeOut) {
        StopCoroutine(ie_InitializeTimeOut);
        ie_InitializeTimeOut = {};
    }
    if (m_IsExecuteLoadMobileAds) {
        return;  // a late completion finds the load step done
    }
    m_IsExecuteLoadMobileAds = true;
    LoadAdsEx();
}

void AdMgr::LoadAdsEx() {
    if (m_IsLoadAds) {
        return;
    }
    m_IsLoadAds = true;
    if (!IsSureEU()) {
        IsSureEU(true);  // from now on start-ups skip the consent check
    }
    LoadAds();
}

void AdMgr::LoadAds() {
    engine::Log::Info("AD: Load Ads");
    Analytics::Event({EventType::AD, BriskSDK::AdState::LoadAds});
    StartCoroutine(LoadAdsStaggered(), "LoadAds");
}

engine::Routine AdMgr::LoadAdsStaggered() {
    // The flags are read at each step: a configuration changed meanwhile is followed.
    co_await engine::WaitForSecondsRealtime{kFirstBannerWait};
    if (m_SdkConfig->IsLoadBanner_AtStartGame()) {
        m_BannerManager->RequestAd();
    }
    co_await engine::WaitForSecondsRealtime{kSecondBannerWait};
    if (m_SdkConfig->IsLoadBanner_AtStartGame_2()) {
        m_BannerManager_2->RequestAd();
    }
    co_await engine::WaitForSecondsRealtime{kInterstitialWait};
    if (m_SdkConfig->IsLoadInterstitial_AtStartGame()) {
        m_InterstitialManager->RequestAd();
    }
    co_await engine::WaitForSecondsRealtime{kRewardWait};
    if (m_SdkConfig->IsLoadReward_AtStartGame()) {
        m_RewardManager->RequestAd();
    }
}

}  // namespace BriskSDK::Ad
