/*
 * Carries one ad unit from request through load, show and close, and tells its owner of each event
 * through the handler given to RequestAd. m_AdState follows the latest event, while m_AdLoadState
 * changes only on loading, loaded, failure and show. A coroutine hosted by AdMgr limits the wait
 * for an answer, and m_IsRequestAdComplete tells it whether one came. The report methods send
 * analytics without changing state, and QueueWork defers callbacks to the main thread's update.
 */
#include "sdk/ads/AdBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Analytics/EventName.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"

namespace BriskSDK::Ad {
namespace {

using BriskSDK::Analytics::Analytics;
using BriskSDK::Analytics::CodePointCount;
using BriskSDK::Analytics::CodePointPrefix;

constexpr std::size_t kEventStringKeep = 20;
constexpr std::size_t kEventStringCut = 19;

}  // namespace

AdBase::AdBase(int id, std::string adUnitId, bool isNpa, IAd* nextAd)
    : m_Id(id),
      m_AdUnitId(std::move(adUnitId)),
      m_IsNpa(isNpa),
      m_NextAd(nextAd),
      m_TimeOutHost(AdMgr::Instance()) {}

AdBase::~AdBase() {
    // The waiting coroutine uses this object, so it must be stopped before the object goes.
    StopTimeOut();
}

void AdBase::CreateAd() {
    engine::Log::Info("AD: {} CreateAd, Id:{}", TypeText(), m_Id);
    ReportStep(ToString(BriskSDK::AdState::Create));
}

void AdBase::RequestAd(AdStateHandler aStateHandler) {
    engine::Log::Info("AD_{} RequestAd, Id:{}", TypeText(), m_Id);
    ReportStep(ToString(BriskSDK::AdState::RequestAd));
    m_IsRequestAdComplete = false;
    m_AdStateHandler = std::move(aStateHandler);
    // A unit that is already loaded answers the new handler at once and starts neither a request
    // nor a timer.
    if (IsLoaded()) {
        HandleOnAdLoaded();
        return;
    }
    // Comes before the source is asked: if the source answers within the call, its loaded or
    // failed state must not be overwritten by OnAdLoading.
    HandleOnAdLoading();
    RequestAd();
    // Ends the timer of an earlier request, which would otherwise run out too soon for this one.
    StopTimeOut();
    if (AdMgr* host = m_TimeOutHost.get()) {
        m_RequestTimeOut = host->StartCoroutine(RequestTimeOut(), "RequestTimeOut");
    } else {
        engine::Log::Error("AD: {} Id:{} has no AdMgr to time its request; it waits unbounded",
                           TypeText(), m_Id);
    }
}

engine::Routine AdBase::RequestTimeOut() {
    co_await engine::WaitForSecondsRealtime{kRequestTimeOutSeconds};
    // Cleared before the handler runs, since the handler may request this unit again; clearing it
    // afterwards would lose the handle of the new timer.
    m_RequestTimeOut = {};
    // An answer does not stop the timer; it only sets the flag, and the timer then ends here
    // without effect.
    if (!m_IsRequestAdComplete) {
        engine::Log::Info("AD: Request Time Out, ADType: {}", TypeText());
        ReportStep(ToString(BriskSDK::AdState::RequestAdTimeOut));
        HandleOnAdTimeOutToLoad();
    }
}

void AdBase::StopTimeOut() {
    if (m_RequestTimeOut) {
        if (AdMgr* host = m_TimeOutHost.get()) {
            host->StopCoroutine(m_RequestTimeOut);
        }
        m_RequestTimeOut = {};
    }
}

void AdBase::Show(const std::string& adPos) {
    engine::Log::Info("AD: {} Show, Id:{}", TypeText(), m_Id);
    // Set before the report, because ReportStep sends m_AdPos with the event.
    m_AdPos = adPos;
    ReportStep(ToString(BriskSDK::AdState::Show));
    HandleOnAdShow();
}

void AdBase::Hide() {
    engine::Log::Info("AD: {} Hide, Id:{}", TypeText(), m_Id);
    ReportStep(ToString(BriskSDK::AdState::Hide));
    HandleOnAdHided();
}

// ---- state handlers ----------------------------------------------------------------------

void AdBase::SetState(Ad::AdState state) {
    m_AdState = state;
}

void AdBase::Notify(Ad::AdState state) {
    if (m_AdStateHandler) {
        // A copy: the handler may request this unit again, which replaces m_AdStateHandler.
        AdStateHandler handler = m_AdStateHandler;
        handler(state, this);
    }
}

void AdBase::HandleOnAdLoading() {
    SetState(Ad::AdState::OnAdLoading);
    m_AdLoadState = Ad::AdState::OnAdLoading;
    Notify(Ad::AdState::OnAdLoading);
}

void AdBase::HandleOnAdLoaded() {
    SetState(Ad::AdState::OnAdLoaded);
    m_AdLoadState = Ad::AdState::OnAdLoaded;
    // Set before Notify: a handler that requests the unit again resets the flag, and setting it
    // afterwards would mark the new request as answered.
    m_IsRequestAdComplete = true;
    Notify(Ad::AdState::OnAdLoaded);
}

void AdBase::HandleOnAdFailedToLoad() {
    SetState(Ad::AdState::OnAdFailedToLoad);
    m_AdLoadState = Ad::AdState::OnAdFailedToLoad;
    m_IsRequestAdComplete = true;
    Notify(Ad::AdState::OnAdFailedToLoad);
}

void AdBase::HandleOnAdTimeOutToLoad() {
    // The load state stays OnAdLoading: the manager's guarded request stays blocked until the
    // source answers after all.
    SetState(Ad::AdState::OnAdTimeOutLoad);
    // The handler can hear of one request twice: this time-out first, then OnAdLoaded or
    // OnAdFailedToLoad if the source answers late.
    m_IsRequestAdComplete = true;
    Notify(Ad::AdState::OnAdTimeOutLoad);
}

void AdBase::HandleOnAdShow() {
    SetState(Ad::AdState::OnAdShow);
    if (ADType() != Ad::ADType::Banner) {
        m_AdLoadState = Ad::AdState::OnAdShow;  // a shown banner stays loaded and shows again
    }
    Notify(Ad::AdState::OnAdShow);
}

void AdBase::HandleOnAdFailedShow() {
    SetState(Ad::AdState::OnAdFailedShow);
    // Recorded as a load failure, so a unit that could not be shown no longer counts as loaded.
    m_AdLoadState = Ad::AdState::OnAdFailedToLoad;
    Notify(Ad::AdState::OnAdFailedShow);
}

void AdBase::HandleOnAdOpening() {
    SetState(Ad::AdState::OnAdOpening);
    Notify(Ad::AdState::OnAdOpening);
}

void AdBase::HandleOnAdDidRecordImpression() {
    SetState(Ad::AdState::OnAdDidRecordImpression);
    Notify(Ad::AdState::OnAdDidRecordImpression);
}

void AdBase::HandleOnPaidEvent() {
    SetState(Ad::AdState::OnPaidEvent);
    Notify(Ad::AdState::OnPaidEvent);
}

void AdBase::HandleOnAdHided() {
    SetState(Ad::AdState::OnAdHided);
    Notify(Ad::AdState::OnAdHided);
}

void AdBase::HandleOnAdReward() {
    SetState(Ad::AdState::OnAdReward);
    Notify(Ad::AdState::OnAdReward);
}

// Leaves m_AdLoadState alone: after a normal show, a unit other than a banner stays at OnAdShow
// until it is requested again.
void AdBase::HandleOnAdClosed() {
    SetState(Ad::AdState::OnAdClosed);
    Notify(Ad::AdState::OnAdClosed);
}

// ---- requests and reports ----------------------------------------------------------------

adnet::AdRequest AdBase::GetAdRequest() const {
    adnet::AdRequest request;
    // When the flag is false the key is left out, not sent as "0".
    if (m_IsNpa) {
        engine::Log::Info("Ad Request Npa True");
        request.AddExtra("npa", "1");
    } else {
        engine::Log::Info("Ad Request Npa false");
    }
    return request;
}

// Makes free text fit for an event: 20 code points are kept whole, 21 are cut to 19. Then "Error:
// no fill" becomes "Error__no_fill". Replacing byte by byte cannot damage UTF-8, as multi-byte
// characters contain no ASCII bytes.
std::string AdBase::EventString(std::string_view text) {
    std::string out(CodePointCount(text) > kEventStringKeep ? CodePointPrefix(text, kEventStringCut)
                                                            : text);
    for (char& c : out) {
        if (c == '.' || c == ' ' || c == ':' || c == '<' || c == '>') {
            c = '_';
        }
    }
    return out;
}

void AdBase::ReportStep(std::string_view step) const {
    Analytics::Event(
        {ToString(EventType::AD), TypeText(), step, fmt::format("Id_{}", m_Id), m_AdPos}, {2, 3});
}

void AdBase::ReportLoadFailure(int code, std::string_view message) const {
    // The type is cut to its first character and the step is the short "FL", in an event that also
    // carries the error code and the message.
    Analytics::Event({ToString(EventType::AD), TypeText().substr(0, 1), "FL",
                      fmt::format("Id_{}", m_Id), fmt::format("{}", code), EventString(message)},
                     {2, 3, 4});
}

void AdBase::ReportShowFailure(int code) const {
    Analytics::Event({ToString(EventType::AD), TypeText(), ToString(OnAdState::OnAdFailedToShow),
                      fmt::format("Id_{}", m_Id), fmt::format("{}", code)},
                     {2, 3});
}

void AdBase::QueueWork(std::function<void()> work) const {
    QueueWork(Lifeline(), std::move(work));
}

// Takes the lifeline as a value, so a callback that may outlive the unit can queue work without
// touching the object.
void AdBase::QueueWork(std::weak_ptr<void> lifeline, std::function<void()> work) {
    Tools::MainThreadDispatcher::executeInUpdate(
        [lifeline = std::move(lifeline), work = std::move(work)] {
            // Checked when the work runs, not when it is queued, because the unit may be destroyed
            // in between; the work is then dropped. Check and work share one call, so a unit
            // destroyed on the same thread cannot vanish between them.
            if (!lifeline.expired()) {
                work();
            }
        });
}

}  // namespace BriskSDK::Ad
