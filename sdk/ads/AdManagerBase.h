// AdManagerBase: what every ad slot's manager shares: it owns an ordered chain of units (up to
// three network units, then a self-promotion unit), requests the first, walks on to the next
// when one fails or times out, shows or hides a unit that loads by what the game last asked,
// and starts again from the first unit when a full-screen ad closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/IAdManager.h"
#include "services/adnet/AdTypes.h"

namespace BriskSDK::Ad {

class AdManagerBase : public IAdManager {
public:
    /// Builds a unit of no arguments (or null).
    using NewAd = std::function<std::unique_ptr<IAd>()>;
    /// Builds the unit numbered `id` for the identifier `adId`.
    using NewAd2 = std::function<std::unique_ptr<IAd>(
        int id, const std::string& adId, adnet::AdSize adSize, adnet::AdPosition adPosition)>;

    /// The lowest float: "never" for the manager's time stamps.
    static constexpr float kNever = -3.4028235e38f;

    AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
    ~AdManagerBase() override;
    AdManagerBase(const AdManagerBase&) = delete;
    AdManagerBase& operator=(const AdManagerBase&) = delete;

    const UnitList& AdList() const override { return m_AdList; }
    IAd* CurShowedAd() const override { return m_CurShowedAd; }
    bool IsCanRequestAd() override;
    /// Its setter does nothing.
    void IsCanRequestAd(bool) {}
    Ad::TriggerAdState TriggerAdState() const override { return m_TriggerAdState; }
    bool IsLoadedShow() const override { return m_IsLoadedShow; }
    const std::string& ADPos() const override { return m_ADPos; }
    bool IsLoaded() const override;
    float LastCloseAdTime() const override { return m_LastCloseAdTime; }
    bool IsRemoveAds() const override { return m_IsRemoveAds; }
    void IsRemoveAds(bool isRemoveAds) override { m_IsRemoveAds = isRemoveAds; }
    bool IsLoadAdAtClose() const override { return m_IsLoadAdAtClose; }
    Ad::ADType ADType() const override = 0;

    /// The first unit of the chain, or null when it is empty.
    IAd* FirstAd() const { return m_AdList.empty() ? nullptr : m_AdList.front().get(); }

    void AddAd(std::unique_ptr<IAd> ad) override;
    void RequestAd() override;
    void ShowAd(AdStateHandler adStateHandler, const std::string& adPos,
                bool isNoFillShowSelfAd) override;
    void HideAd() override;
    void SetNpa(bool isNpa) final;

    /// The first unit whose identifier is `adUnitId`, or null.
    IAd* GetSelfAdsAd(std::string_view adUnitId) const;

    /// The type's text: "Banner", "Interstitial" or "Reward".
    std::string_view TypeText() const { return Ad::ToString(ADType()); }

protected:
    /// The type is fixed by the subclass; writing it changes nothing.
    virtual void ADType(Ad::ADType type) = 0;

    /// The unguarded request of one unit (none: only the log line and the report).
    void RequestAd(IAd* ad);
    /// The chain walk: every state of every requested unit arrives here, then goes on to the
    /// caller's handler of the last ShowAd.
    void AdStateHandler(Ad::AdState adState, IAd* ad);
    void AddAds(UnitList adList);
    /// Appends a unit for every non-empty identifier, numbered on from the list's size, and
    /// links the list in order.
    UnitList& CreateAds(UnitList& adList, const std::vector<std::string>& strIds,
                        adnet::AdSize adSize, adnet::AdPosition adPosition, const NewAd2& newAd2);
    /// Null for an empty identifier, else what `newAd` builds.
    static std::unique_ptr<IAd> CreateAd(const std::string& adId, const NewAd& newAd);

    /// Builds the chain: the network identifiers with `network`, then the self-promotion one
    /// with `self`, all given `isNpa`.
    void BuildChain(const std::vector<std::string>& networkIds, const NewAd2& network,
                    const std::string& selfId, const NewAd2& self, adnet::AdSize adSize,
                    adnet::AdPosition adPosition, bool isNpa);

    /// Shows `ad` with no placement outside a walk. A unit never requested has no handler yet,
    /// so its states would reach nobody: it is asked once first, so that its show, reward and
    /// close come back through this manager like any other unit's.
    void ShowDirectly(IAd* ad);

    /// "AD", type, "Should_" + step, placement, with cut point 2.
    void ReportShould(std::string_view step, std::string_view adPos) const;

    /// Real time since start, in seconds.
    static float Now();

    void CurShowedAd(IAd* ad) { m_CurShowedAd = ad; }
    void IsLoadedShow(bool isLoadedShow) { m_IsLoadedShow = isLoadedShow; }

private:
    /// The handler every request hands its unit.
    Ad::AdStateHandler UnitHandler();

    UnitList m_AdList;
    IAd* m_CurShowedAd = nullptr;
    bool m_IsLoadedShow;
    Ad::AdStateHandler m_AdStateHandler;
    Ad::TriggerAdState m_TriggerAdState = Ad::TriggerAdState::Show;
    std::string m_ADPos = "None";
    float m_LastCloseAdTime = kNever;
    bool m_IsRemoveAds = false;
    bool m_IsLoadAdAtClose;
};

}  // namespace BriskSDK::Ad
