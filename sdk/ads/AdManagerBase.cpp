/*
 * Runs one slot's ordered chain of ad units, from building and linking them to requesting, showing
 * and hiding. A request starts at the first unit and hands it a handler that leads back to
 * AdStateHandler, which moves on along the NextAd links after a failure or time-out, shows or
 * hides a unit that loads, and restarts the chain after a close. The list owns the units, while
 * the links and m_CurShowedAd are plain pointers that need the units to stay alive. ShowAd and
 * HideAd record what was last asked, and a load that arrives later is judged by that record.
 */
#include "sdk/ads/AdManagerBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;

// Loading counts as much as loaded here; a unit that has failed, timed out or never been asked is
// free for a new request.
bool IsBusy(const IAd& ad) {
    const Ad::AdState s = ad.AdLoadState();
    return s == Ad::AdState::OnAdLoading || s == Ad::AdState::OnAdLoaded;
}

}  // namespace

AdManagerBase::AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : m_IsLoadedShow(isLoadedShow), m_IsLoadAdAtClose(isLoadAdAtClose) {}

AdManagerBase::~AdManagerBase() = default;

float AdManagerBase::Now() {
    return engine::Time::realtimeSinceStartup();
}

// ---- building the chain ------------------------------------------------------------------

std::unique_ptr<IAd> AdManagerBase::CreateAd(const std::string& adId, const NewAd& newAd) {
    // An empty identifier stops here without running the builder, so a slot left blank in the
    // configuration makes no unit.
    if (adId.empty() || !newAd) {
        return nullptr;
    }
    return newAd();
}

AdManagerBase::UnitList& AdManagerBase::CreateAds(UnitList& adList,
                                                  const std::vector<std::string>& strIds,
                                                  adnet::AdSize adSize,
                                                  adnet::AdPosition adPosition,
                                                  const NewAd2& newAd2) {
    // Numbers go on from the units already in the list. With network identifiers "a", "", "b" and
    // then a self-promotion one, BuildChain gets units 0 and 1 from the first call and 2 from the
    // second.
    int counter = static_cast<int>(adList.size());
    for (const std::string& id : strIds) {
        std::unique_ptr<IAd> ad =
            CreateAd(id, [&] { return newAd2(counter, id, adSize, adPosition); });
        if (ad) {
            adList.push_back(std::move(ad));
            ++counter;  // a skipped identifier uses no number
        }
    }
    // Links the whole list again, not just the new units, so that a second call also joins the
    // last earlier unit to the first new one.
    for (std::size_t i = 1; i < adList.size(); ++i) {
        adList[i - 1]->NextAd(adList[i].get());
    }
    return adList;
}

void AdManagerBase::AddAd(std::unique_ptr<IAd> ad) {
    if (!ad) {
        return;
    }
    // Only a tail without a successor is linked, so links made by CreateAds stay as they are. The
    // link must be set before the move below, which empties `ad`.
    if (!m_AdList.empty() && m_AdList.back()->NextAd() == nullptr) {
        m_AdList.back()->NextAd(ad.get());
    }
    m_AdList.push_back(std::move(ad));
}

void AdManagerBase::AddAds(UnitList adList) {
    for (std::unique_ptr<IAd>& ad : adList) {
        AddAd(std::move(ad));
    }
}

void AdManagerBase::BuildChain(const std::vector<std::string>& networkIds, const NewAd2& network,
                               const std::string& selfId, const NewAd2& self, adnet::AdSize adSize,
                               adnet::AdPosition adPosition, bool isNpa) {
    // Every unit gets the manager's npa flag.
    auto withNpa = [isNpa](const NewAd2& make) -> NewAd2 {
        // `make` is held by reference, so the returned builder must not outlive the function it
        // wraps; BuildChain uses it up within its own call.
        return [isNpa, &make](int id, const std::string& adId, adnet::AdSize size,
                              adnet::AdPosition position) {
            std::unique_ptr<IAd> ad = make(id, adId, size, position);
            if (ad) {
                // Set before the unit joins the list, so its first request already carries the
                // right flag.
                ad->IsNpa(isNpa);
            }
            return ad;
        };
    };
    UnitList list;
    CreateAds(list, networkIds, adSize, adPosition, withNpa(network));
    CreateAds(list, {selfId}, adSize, adPosition, withNpa(self));
    AddAds(std::move(list));
}

// ---- reading the chain -------------------------------------------------------------------

bool AdManagerBase::IsCanRequestAd() {
    // One busy unit anywhere in the chain is enough to refuse, because a new walk from the first
    // unit would run beside a load that is pending or already held.
    bool can = true;
    for (const std::unique_ptr<IAd>& ad : m_AdList) {
        if (IsBusy(*ad)) {
            can = false;
            break;
        }
    }
    const char* text = can ? "True" : "False";
    Analytics::Event({EventType::AD, TypeText(), BriskSDK::AdState::CanRequestAd, text});
    engine::Log::Info("AD: IsCanRequestAd: {}\uFF0CADType: {}", text, TypeText());
    return can;
}

bool AdManagerBase::IsLoaded() const {
    for (const std::unique_ptr<IAd>& ad : m_AdList) {
        // Goes by the load state recorded in the unit, the same field the walk and ShowAd use, and
        // not by the unit's own IsLoaded.
        if (ad->AdLoadState() == Ad::AdState::OnAdLoaded) {
            return true;
        }
    }
    return false;
}

IAd* AdManagerBase::GetSelfAdsAd(std::string_view adUnitId) const {
    for (const std::unique_ptr<IAd>& ad : m_AdList) {
        if (ad->AdUnitId() == adUnitId) {
            return ad.get();
        }
    }
    return nullptr;
}

// ---- requests and the walk ---------------------------------------------------------------

void AdManagerBase::ReportShould(std::string_view step, std::string_view adPos) const {
    const std::string should = fmt::format("Should_{}", step);
    Analytics::Event({EventType::AD, TypeText(), should, adPos}, {2});
}

Ad::AdStateHandler AdManagerBase::UnitHandler() {
    // The handler holds a plain pointer to this manager, so it must not be called once the manager
    // is gone.
    return [this](Ad::AdState state, IAd* ad) { AdStateHandler(state, ad); };
}

void AdManagerBase::RequestAd() {
    if (m_IsRemoveAds) {
        Analytics::Event({EventType::AD, TypeText(), BriskSDK::AdState::RequestAd, "IsRemoveAds"});
        return;
    }
    if (IsCanRequestAd()) {
        RequestAd(FirstAd());
    }
}

void AdManagerBase::RequestAd(IAd* ad) {
    engine::Log::Info("AD: RequestAd, ADType: {}", TypeText());
    ReportShould(ToString(BriskSDK::AdState::RequestAd), m_ADPos);
    if (ad != nullptr) {
        ad->RequestAd(UnitHandler());
    }
}

void AdManagerBase::AdStateHandler(Ad::AdState adState, IAd* ad) {
    engine::Log::Info("AD: Ad State Handler, Ad Id: {}, adState:{}, ADType: {}", ad->Id(),
                      Ad::ToString(adState), TypeText());
    // With units 0, 1 and 2, a failure of 0 requests 1, a time-out of 1 requests 2, and a failure
    // of 2 finds no next unit and ends the walk. The next unit is asked before the caller's
    // handler below hears of this failure.
    if (adState == Ad::AdState::OnAdFailedToLoad || adState == Ad::AdState::OnAdTimeOutLoad) {
        ad->Hide();  // its OnAdHided passes through here first
        if (IAd* next = ad->NextAd()) {
            engine::Log::Info("AD: RequestAd Next Ad, Next Ad Id: {}, ADType: {}", next->Id(),
                              TypeText());
            // A next unit that is already loaded or loading ends the walk.
            if (!IsBusy(*next)) {
                RequestAd(next);
            }
        } else {
            engine::Log::Info("AD: + RequestAd Next Ad Is Null, Ad Id: {}, ADType: {}", ad->Id(),
                              TypeText());
        }
    } else if (adState == Ad::AdState::OnAdLoaded) {
        engine::Log::Info("AD: AdLoaded and Show or Hide, Ad Id: {}, ADType: {}", ad->Id(),
                          TypeText());
        // The trigger state starts as Show, so a slot that shows on load does so even before the
        // first ShowAd. After HideAd the same load is hidden instead.
        if (m_IsLoadedShow && m_TriggerAdState == Ad::TriggerAdState::Show) {
            // The old unit goes first so that two units of one slot are not up together; a unit
            // that has loaded again while current is not hidden.
            if (m_CurShowedAd != nullptr && m_CurShowedAd != ad) {
                m_CurShowedAd->Hide();
            }
            m_CurShowedAd = ad;
            ad->Show(m_ADPos);
        } else {
            ad->Hide();
        }
    } else if (adState == Ad::AdState::OnAdClosed && m_IsLoadAdAtClose) {
        engine::Log::Info("AD: AdClosed and Request First Ad, Ad Id: {}, ADType: {}", ad->Id(),
                          TypeText());
        // The time stamp and the new request both depend on m_IsLoadAdAtClose; without it
        // LastCloseAdTime stays at kNever.
        m_LastCloseAdTime = Now();
        RequestAd(FirstAd());
    }
    if (m_AdStateHandler) {
        // A copy: the caller's handler may start a new show, which replaces it.
        Ad::AdStateHandler handler = m_AdStateHandler;
        handler(adState, ad);
    }
}

// ---- show and hide -----------------------------------------------------------------------

void AdManagerBase::ShowAd(Ad::AdStateHandler adStateHandler, const std::string& adPos,
                           bool isNoFillShowSelfAd) {
    ReportShould(ToString(BriskSDK::AdState::Show), adPos);
    // The caller gets OnRemoveAds with a null unit, so its handler must accept null. Returning
    // here leaves the earlier handler, placement and trigger state untouched.
    if (m_IsRemoveAds) {
        if (adStateHandler) {
            adStateHandler(Ad::AdState::OnRemoveAds, nullptr);
        }
        Analytics::Event({EventType::AD, TypeText(), BriskSDK::AdState::Show, "IsRemoveAds"});
        return;
    }
    engine::Log::Info("AD: ShowAd, ADType: {}", TypeText());
    m_AdStateHandler = std::move(adStateHandler);
    m_ADPos = adPos;
    if (ADType() == Ad::ADType::Banner) {
        m_IsLoadedShow = true;  // for good: from now on every banner that loads is shown
    }
    // Set before any request below, so that a unit which loads later is shown by the walk if the
    // slot shows on load.
    m_TriggerAdState = Ad::TriggerAdState::Show;

    const std::string selfInterstitial = Config::SDKConfig::Instance().SelfAds_InterstitialAdID();
    IAd* taken = nullptr;
    // Takes the first loaded unit in chain order, which puts network units ahead of
    // self-promotion. If only the self-promotion interstitial is loaded and isNoFillShowSelfAd is
    // false, it is passed over and the caller hears OnNoAdLoaded.
    for (const std::unique_ptr<IAd>& ad : m_AdList) {
        if (ad->AdLoadState() != Ad::AdState::OnAdLoaded) {
            continue;
        }
        if (!isNoFillShowSelfAd && ad->AdUnitId() == selfInterstitial) {
            continue;
        }
        taken = ad.get();
        break;
    }
    if (taken != nullptr) {
        if (m_CurShowedAd != nullptr && m_CurShowedAd != taken) {
            m_CurShowedAd->Hide();
        }
        taken->Show(m_ADPos);
    }
    m_CurShowedAd = taken;
    if (taken == nullptr) {
        engine::Log::Info("AD: Cur Show Ad is Null And Request Ad, ADType: {}", TypeText());
        // Told before the request goes out, so the caller hears OnNoAdLoaded ahead of the states
        // that request brings. The unit is null here too.
        if (m_AdStateHandler) {
            Ad::AdStateHandler handler = m_AdStateHandler;
            handler(Ad::AdState::OnNoAdLoaded, nullptr);
        }
        RequestAd();
    }
}

void AdManagerBase::HideAd() {
    engine::Log::Info("AD: HideAd, ADType: {}", TypeText());
    ReportShould(ToString(BriskSDK::AdState::Hide), m_ADPos);
    m_TriggerAdState = Ad::TriggerAdState::Hide;
    // The pointer is cleared before Hide, so a handler that runs during Hide no longer finds this
    // unit as the current one.
    if (IAd* shown = m_CurShowedAd) {
        m_CurShowedAd = nullptr;
        shown->Hide();
    }
}

void AdManagerBase::ShowDirectly(IAd* ad) {
    if (ad == nullptr) {
        return;
    }
    // Only a unit whose load state is still None is asked; one requested earlier already has this
    // manager's handler.
    if (ad->AdLoadState() == Ad::AdState::None) {
        RequestAd(ad);
    }
    ad->Show("");
}

void AdManagerBase::SetNpa(bool isNpa) {
    // Changes the flag for requests built from now on; no ad is requested again here.
    for (const std::unique_ptr<IAd>& ad : m_AdList) {
        ad->IsNpa(isNpa);
    }
}

}  // namespace BriskSDK::Ad
