/*
 * Plays the ad network from configured profiles and a seeded hash. Each ad unit has separate
 * counters for loads and shows, and a draw hashes the seed, the unit and its counter, so the same
 * calls in the same order repeat the same outcomes. ClientCore calls the network under its mutex,
 * which also guards these counters.
 */
#include "services/adnet/SimulatedAdClient.h"

#include <string_view>

namespace adnet {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char ch : text) {
        h = (h ^ ch) * 0x100000001B3ull;
    }
    return h;
}

AdError InvalidUnit(std::string message) {
    return {AdErrorCode::InvalidRequest, std::move(message), "lrnet.ads"};
}

}  // namespace

SimulatedNetwork::SimulatedNetwork(AdNetworkConfig config) : config_(std::move(config)) {}

double SimulatedNetwork::Draw(const std::string& adUnitId, std::uint64_t& draw) const {
    // The counter moves on with each draw; the inner mix scatters neighbouring counter values
    // before the seed is applied.
    std::uint64_t bits = SplitMix(config_.seed ^ SplitMix(Fnv1a(adUnitId) + draw++));
    // Keeping the top 53 bits and dividing by 2^53 gives a value from 0 up to but not including 1.
    return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);  // 53 bits
}

LoadOutcome SimulatedNetwork::DecideLoad(AdFormat format, const std::string& adUnitId,
                                         const AdRequest&) {
    const AdUnitProfile& p = config_.ProfileFor(format, adUnitId);
    std::uint64_t& draw = loadDraws_[adUnitId];
    LoadOutcome out;
    // Latency is drawn before any check, so an invalid request uses one draw, a fill two and a
    // no-fill three.
    out.delay.seconds = p.minLatency + (p.maxLatency - p.minLatency) * Draw(adUnitId, draw);
    if (adUnitId.empty()) {
        out.kind = LoadOutcome::Kind::Fail;
        out.error = InvalidUnit("Invalid request: the ad unit identifier is empty");
        return out;
    }
    if (auto test = config_.TestFormat(adUnitId); test && *test != format) {
        out.kind = LoadOutcome::Kind::Fail;
        out.error = InvalidUnit("Invalid request: the ad unit does not match the format");
        return out;
    }
    if (Draw(adUnitId, draw) < p.fillRate) {
        return out;
    }
    out.kind = LoadOutcome::Kind::Fail;
    out.error = {AdErrorCode::NoFill, "No fill", "lrnet.ads"};
    double total = 0.0;
    for (const auto& e : p.loadErrors) {
        total += e.weight;
    }
    // With weights 3 and 1, a draw of 0.8 gives 3.2, which passes the first entry, leaves 0.2 and
    // picks the second. An empty list keeps "No fill".
    double pick = Draw(adUnitId, draw) * total;
    for (const auto& e : p.loadErrors) {
        if (pick < e.weight) {
            out.error = e.error;
            break;
        }
        pick -= e.weight;
    }
    return out;
}

ShowOutcome SimulatedNetwork::DecideShow(AdFormat format, const std::string& adUnitId) {
    const AdUnitProfile& p = config_.ProfileFor(format, adUnitId);
    // A rate of zero or less returns without using a draw.
    if (p.showFailureRate <= 0.0) {
        return {};
    }
    std::uint64_t& draw = showDraws_[adUnitId];
    // Show draws come from a stream of their own, apart from the load draws.
    if (Draw(adUnitId + "#show", draw) < p.showFailureRate) {
        return {false, p.showError};
    }
    return {};
}

std::optional<AnswerDelay> SimulatedNetwork::InitializeDelay() {
    return AnswerDelay{config_.initializeLatency, 1};
}

AdValue SimulatedNetwork::PaidValue(AdFormat format, const std::string& adUnitId) {
    AdValue v;
    v.valueMicros = config_.ProfileFor(format, adUnitId).paidValueMicros;
    return v;
}

Reward SimulatedNetwork::RewardFor(const std::string&) {
    return config_.reward;
}

SimulatedAdClient::SimulatedAdClient(AdNetworkConfig config)
    : ThreadedAdClient(std::make_unique<SimulatedNetwork>(config), config.overlay) {}

std::shared_ptr<SimulatedAdClient> SimulatedAdClient::FromFile(const std::string& path) {
    return std::make_shared<SimulatedAdClient>(AdNetworkConfig::Load(path));
}

}  // namespace adnet
