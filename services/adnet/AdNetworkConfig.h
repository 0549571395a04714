// AdNetworkConfig: how the simulated network behaves, read from StreamingAssets/adnetwork.json —
// per ad-unit identifier a fill rate, a load latency range, the errors of failed loads and a
// show-failure rate; the published test identifiers; the seed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdTypes.h"

namespace adnet {

struct WeightedError {
    AdError error;
    double weight = 1.0;
};

struct AdUnitProfile {
    double fillRate = 1.0;
    double minLatency = 0.5;  ///< seconds
    double maxLatency = 1.5;
    std::vector<WeightedError> loadErrors;  ///< drawn by weight when a load does not fill
    double showFailureRate = 0.0;
    AdError showError{AdErrorCode::InternalError, "Internal error", "lrnet.ads"};
    std::int64_t paidValueMicros = 1000;
};

struct AdNetworkConfig {
    std::uint64_t seed = 1;
    double initializeLatency = 0.25;
    OverlaySettings overlay;
    Reward reward{"Reward", 1.0};
    std::map<AdFormat, std::string> testUnits{
        {AdFormat::Banner, std::string(TestAdUnits::Banner)},
        {AdFormat::Interstitial, std::string(TestAdUnits::Interstitial)},
        {AdFormat::Rewarded, std::string(TestAdUnits::Rewarded)}};
    AdUnitProfile testProfile{1.0, 0.2, 0.6, {}, 0.0, {}, 0};
    AdUnitProfile defaultProfile;  ///< identifiers the file does not list
    std::map<std::string, AdUnitProfile> units;

    /// The profile for a unit; test identifiers of the right format always fill.
    const AdUnitProfile& ProfileFor(AdFormat format, const std::string& adUnitId) const;
    /// The format a published test identifier belongs to, if it is one.
    std::optional<AdFormat> TestFormat(const std::string& adUnitId) const;

    /// Parses the document; problems are logged (naming `origin`) and leave defaults in place.
    static AdNetworkConfig Parse(std::string_view text, std::string_view origin);
    /// Reads the file; a missing or broken file is logged and gives the defaults.
    static AdNetworkConfig Load(const std::string& path);
};

}  // namespace adnet
