// AdBase: what every ad unit shares whatever its source — identity and chain link, the two
// state fields, the request with its 30-second real-time time-out, show and hide, the npa
// request extra, and the log line and analytics report of every step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/ads/IAd.h"
#include "sdk/core/ReportEnums.h"
#include "services/adnet/AdTypes.h"

namespace BriskSDK::Ad {

class AdMgr;

class AdBase : public IAd {
public:
    /// How long a request waits for its answer, in seconds of real time.
    static constexpr float kRequestTimeOutSeconds = 30.0f;

    /// The unit's request time-outs run on the facade that exists when it is made.
    AdBase(int id, std::string adUnitId, bool isNpa, IAd* nextAd);
    ~AdBase() override;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    int Id() const override { return m_Id; }
    void Id(int id) { m_Id = id; }
    const std::string& AdUnitId() const override { return m_AdUnitId; }
    void AdUnitId(std::string adUnitId) { m_AdUnitId = std::move(adUnitId); }
    bool IsNpa() const override { return m_IsNpa; }
    void IsNpa(bool isNpa) override { m_IsNpa = isNpa; }
    IAd* NextAd() const override { return m_NextAd; }
    void NextAd(IAd* nextAd) override { m_NextAd = nextAd; }
    Ad::AdState AdState() const override { return m_AdState; }
    void AdState(Ad::AdState state) override { m_AdState = state; }
    Ad::AdState AdLoadState() const override { return m_AdLoadState; }
    void AdLoadState(Ad::AdState state) override { m_AdLoadState = state; }
    const std::string& AdPos() const override { return m_AdPos; }

    Ad::ADType ADType() const override = 0;
    bool IsLoaded() const override = 0;

    /// Reports the creation; sources build their object after calling this.
    virtual void CreateAd();
    /// Starts a request cycle: answered at once when the source holds a loaded ad, else the
    /// source is asked and a 30-second real-time time-out starts on the facade.
    void RequestAd(AdStateHandler aStateHandler) override;
    void Show(const std::string& adPos) override;
    void Hide() override;

    /// The type's text: "Banner", "Interstitial" or "Reward".
    std::string_view TypeText() const { return Ad::ToString(ADType()); }

protected:
    /// The type is fixed by the subclass; writing it changes nothing.
    virtual void ADType(Ad::ADType type) = 0;
    /// Sends the load request to the source.
    virtual void RequestAd() = 0;

    // State handlers: set the fields, then tell the handler of the last request, if any.
    void HandleOnAdLoading();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdTimeOutToLoad();
    void HandleOnAdShow();
    void HandleOnAdFailedShow();
    void HandleOnAdOpening();
    void HandleOnAdDidRecordImpression();
    void HandleOnPaidEvent();
    void HandleOnAdHided();
    void HandleOnAdReward();
    void HandleOnAdClosed();

    /// Waits 30 s of real time; an unanswered request then times out.
    engine::Routine RequestTimeOut();
    /// The network request: the "npa" = "1" extra when IsNpa.
    adnet::AdRequest GetAdRequest() const;
    /// An error message as an event-name segment: at most 20 characters (longer ones keep 19),
    /// with ".", " ", ":", "<" and ">" turned into "_".
    static std::string EventString(std::string_view text);

    /// The five-segment report: "AD", type, step, "Id_" + Id, AdPos; cut points 2 and 3.
    void ReportStep(std::string_view step) const;
    /// A failed load: "AD", type initial, "FL", "Id_" + Id, code, EventString(message).
    void ReportLoadFailure(int code, std::string_view message) const;
    /// A failed show: "AD", type, "OnAdFailedToShow", "Id_" + Id, code.
    void ReportShowFailure(int code) const;

    /// Runs `work` on the main thread in the next frame through the SDK's dispatcher, unless
    /// this unit is gone by then. Callable from any thread.
    void QueueWork(std::function<void()> work) const;
    /// The token QueueWork checks; copy it into callbacks that other threads run.
    std::weak_ptr<void> Lifeline() const { return m_Alive; }
    static void QueueWork(std::weak_ptr<void> lifeline, std::function<void()> work);

private:
    void SetState(Ad::AdState state);
    void Notify(Ad::AdState state);
    void StopTimeOut();

    int m_Id;
    std::string m_AdUnitId;
    bool m_IsNpa;
    Ad::AdState m_AdState = Ad::AdState::None;
    Ad::AdState m_AdLoadState = Ad::AdState::None;
    IAd* m_NextAd;
    std::string m_AdPos = "None";
    AdStateHandler m_AdStateHandler;
    bool m_IsRequestAdComplete = false;
    engine::Coroutine m_RequestTimeOut;
    engine::Ref<AdMgr> m_TimeOutHost;  ///< the facade the time-outs run on, fixed at creation
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace BriskSDK::Ad
