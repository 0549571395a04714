// IAdManager: the contract of one ad slot's manager as the facade and the SDK entry see it: the
// fallback chain of units it owns, what it last showed, what the game last asked, and the
// request, show, hide and npa operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/IAd.h"

namespace BriskSDK::Ad {

class IAdManager {
public:
    using UnitList = std::vector<std::unique_ptr<IAd>>;

    virtual ~IAdManager() = default;

    /// The chain in request order; each unit's NextAd is the unit after it.
    virtual const UnitList& AdList() const = 0;
    /// The unit this manager showed last, or null.
    virtual IAd* CurShowedAd() const = 0;
    /// No unit of the chain is loading or loaded (reads are reported and logged).
    virtual bool IsCanRequestAd() = 0;
    virtual Ad::TriggerAdState TriggerAdState() const = 0;
    virtual bool IsLoadedShow() const = 0;
    virtual Ad::ADType ADType() const = 0;
    virtual const std::string& ADPos() const = 0;
    /// Some unit of the chain is loaded.
    virtual bool IsLoaded() const = 0;
    /// Real time (seconds since start) of the last close that reloaded the chain.
    virtual float LastCloseAdTime() const = 0;
    virtual bool IsRemoveAds() const = 0;
    virtual void IsRemoveAds(bool isRemoveAds) = 0;
    virtual bool IsLoadAdAtClose() const = 0;

    /// Appends `ad`, linking the last unit to it when that unit has no next one yet.
    virtual void AddAd(std::unique_ptr<IAd> ad) = 0;
    /// The guarded request: refused while ads are removed or while a unit is loading or loaded.
    virtual void RequestAd() = 0;
    /// Shows the first loaded unit at `adPos`, or starts a walk when none is loaded.
    virtual void ShowAd(AdStateHandler adStateHandler, const std::string& adPos,
                        bool isNoFillShowSelfAd) = 0;
    virtual void HideAd() = 0;
    /// Sets the npa flag of every unit; requests built afterwards carry it.
    virtual void SetNpa(bool isNpa) = 0;
};

}  // namespace BriskSDK::Ad
