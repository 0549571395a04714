// IAd: the contract every ad unit meets — network units and self-promotion units alike — as
// the ad managers see it: identity, chain link, the two state fields, request, show, hide.
#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace BriskSDK::Ad {

class IAd;

/// A manager's state handler: hears every state change of the units it requested.
using AdStateHandler = std::function<void(Ad::AdState, IAd*)>;

class IAd {
public:
    virtual ~IAd() = default;

    virtual int Id() const = 0;
    virtual Ad::ADType ADType() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual bool IsNpa() const = 0;
    virtual void IsNpa(bool isNpa) = 0;
    /// The next unit of the fallback chain (owned by the same manager), or null.
    virtual IAd* NextAd() const = 0;
    virtual void NextAd(IAd* nextAd) = 0;
    virtual Ad::AdState AdState() const = 0;
    virtual void AdState(Ad::AdState state) = 0;
    virtual Ad::AdState AdLoadState() const = 0;
    virtual void AdLoadState(Ad::AdState state) = 0;
    /// Whether the source already holds a loaded ad (a request would be answered at once).
    virtual bool IsLoaded() const = 0;
    virtual const std::string& AdPos() const = 0;

    virtual void RequestAd(AdStateHandler aStateHandler) = 0;
    /// Shows the unit at a placement (empty: no placement).
    virtual void Show(const std::string& adPos) = 0;
    virtual void Hide() = 0;
};

}  // namespace BriskSDK::Ad
