/*
 * Turns ad formats, positions and errors into text and keeps a request's extras in an ordered map.
 * Both name functions fall back to their first name, "banner" or "Top", for a value outside the
 * enum.
 */
#include "services/adnet/AdTypes.h"

#include <fmt/format.h>

namespace adnet {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "banner";
}

std::string_view ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "Top";
}

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain);
}

AdRequest& AdRequest::AddExtra(std::string key, std::string value) {
    // A repeated key overwrites the earlier value; returning the request lets calls be chained.
    extras_[std::move(key)] = std::move(value);
    return *this;
}

std::string AdRequest::Extra(std::string_view key) const {
    auto it = extras_.find(std::string(key));
    // A missing key and a key stored with an empty value both give an empty string; HasExtra tells
    // them apart.
    return it == extras_.end() ? std::string() : it->second;
}

bool AdRequest::HasExtra(std::string_view key) const {
    return extras_.find(std::string(key)) != extras_.end();
}

}  // namespace adnet
