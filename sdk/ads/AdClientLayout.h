// AdClientLayout: the SDK configuration's banner sizes and positions as the advertising
// network client's own values, for the managers that build banner units from configuration.
#pragma once

#include "sdk/core/Config/AdLayout.h"
#include "services/adnet/AdTypes.h"

namespace BriskSDK::Ad {

inline adnet::AdSize ToClientSize(Config::AdSize size) {
    return adnet::AdSize{size.width, size.height};
}

inline adnet::AdPosition ToClientPosition(Config::AdPosition position) {
    switch (position) {
        case Config::AdPosition::Top:
            return adnet::AdPosition::Top;
        case Config::AdPosition::Bottom:
            return adnet::AdPosition::Bottom;
        case Config::AdPosition::TopLeft:
            return adnet::AdPosition::TopLeft;
        case Config::AdPosition::TopRight:
            return adnet::AdPosition::TopRight;
        case Config::AdPosition::BottomLeft:
            return adnet::AdPosition::BottomLeft;
        case Config::AdPosition::BottomRight:
            return adnet::AdPosition::BottomRight;
        case Config::AdPosition::Center:
            return adnet::AdPosition::Center;
    }
    return adnet::AdPosition::Top;
}

}  // namespace BriskSDK::Ad
