// SimulatedAdClient: the shipped advertising network client — a simulated network that fills,
// fails and lags as its configuration says, repeatably for a given seed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "services/adnet/AdBehaviour.h"
#include "services/adnet/AdNetworkConfig.h"
#include "services/adnet/ThreadedAdClient.h"

namespace adnet {

/// The simulated network's decisions. Each ad unit draws from its own random stream (seed,
/// identifier, number of the load), so one unit's answers do not depend on the others'.
class SimulatedNetwork final : public AdBehaviour {
public:
    explicit SimulatedNetwork(AdNetworkConfig config);

    LoadOutcome DecideLoad(AdFormat format, const std::string& adUnitId,
                           const AdRequest& request) override;
    ShowOutcome DecideShow(AdFormat format, const std::string& adUnitId) override;
    std::optional<AnswerDelay> InitializeDelay() override;
    AdValue PaidValue(AdFormat format, const std::string& adUnitId) override;
    Reward RewardFor(const std::string& adUnitId) override;

private:
    /// A number in [0, 1) from the unit's stream; `draw` counts the unit's draws.
    double Draw(const std::string& adUnitId, std::uint64_t& draw) const;

    AdNetworkConfig config_;
    std::map<std::string, std::uint64_t> loadDraws_;
    std::map<std::string, std::uint64_t> showDraws_;
};

class SimulatedAdClient final : public ThreadedAdClient {
public:
    explicit SimulatedAdClient(AdNetworkConfig config);
    /// Configured from the file (missing or broken: defaults, logged).
    static std::shared_ptr<SimulatedAdClient> FromFile(const std::string& path);
};

}  // namespace adnet
