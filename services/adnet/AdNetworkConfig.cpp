#include "services/adnet/AdNetworkConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace adnet {
namespace {

using nlohmann::json;

// The configuration is a small packaged file; anything larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

double Number(const json& j, const char* key, double fallback, std::string_view origin) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        engine::Log::Error("AdNetwork: {}: \"{}\" is not a number", origin, key);
        return fallback;
    }
    return it->get<double>();
}

AdError ParseError(const json& j, AdError fallback, std::string_view origin) {
    if (!j.is_object()) {
        engine::Log::Error("AdNetwork: {}: an error entry is not an object", origin);
        return fallback;
    }
    AdError e = fallback;
    e.code = static_cast<int>(Number(j, "code", e.code, origin));
    if (auto it = j.find("message"); it != j.end() && it->is_string()) {
        e.message = it->get<std::string>();
    }
    return e;
}

void ParseProfile(const json& j, AdUnitProfile& p, std::string_view origin) {
    if (!j.is_object()) {
        engine::Log::Error("AdNetwork: {}: an ad unit entry is not an object", origin);
        return;
    }
    p.fillRate = std::clamp(Number(j, "fillRate", p.fillRate, origin), 0.0, 1.0);
    p.showFailureRate =
        std::clamp(Number(j, "showFailureRate", p.showFailureRate, origin), 0.0, 1.0);
    p.paidValueMicros =
        static_cast<std::int64_t>(Number(j, "paidValueMicros", double(p.paidValueMicros), origin));
    if (auto it = j.find("latencySeconds"); it != j.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            p.minLatency = std::max(0.0, (*it)[0].get<double>());
            p.maxLatency = std::max(p.minLatency, (*it)[1].get<double>());
        } else {
            engine::Log::Error("AdNetwork: {}: \"latencySeconds\" is not [min, max]", origin);
        }
    }
    if (auto it = j.find("loadErrors"); it != j.end()) {
        if (it->is_array()) {
            p.loadErrors.clear();
            for (const json& e : *it) {
                WeightedError w{
                    ParseError(e, {AdErrorCode::NoFill, "No fill", "lrnet.ads"}, origin),
                    e.is_object() ? Number(e, "weight", 1.0, origin) : 1.0};
                if (w.weight > 0.0) {
                    p.loadErrors.push_back(std::move(w));
                }
            }
        } else {
            engine::Log::Error("AdNetwork: {}: \"loadErrors\" is not a list", origin);
        }
    }
    if (auto it = j.find("showError"); it != j.end()) {
        p.showError = ParseError(*it, p.showError, origin);
    }
}

}  // namespace

const AdUnitProfile& AdNetworkConfig::ProfileFor(AdFormat format,
                                                 const std::string& adUnitId) const {
    if (auto test = TestFormat(adUnitId); test && *test == format) {
        return testProfile;
    }
    auto it = units.find(adUnitId);
    return it == units.end() ? defaultProfile : it->second;
}

std::optional<AdFormat> AdNetworkConfig::TestFormat(const std::string& adUnitId) const {
    for (const auto& [format, id] : testUnits) {
        if (id == adUnitId) {
            return format;
        }
    }
    return std::nullopt;
}

AdNetworkConfig AdNetworkConfig::Parse(std::string_view text, std::string_view origin) {
    AdNetworkConfig c;
    c.defaultProfile.loadErrors = {{{AdErrorCode::NoFill, "No fill", "lrnet.ads"}, 1.0}};
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("AdNetwork: {} is not a JSON object; using the defaults", origin);
        return c;
    }
    if (auto it = root.find("seed"); it != root.end()) {
        if (it->is_number_unsigned()) {
            c.seed = it->get<std::uint64_t>();
        } else {
            engine::Log::Error("AdNetwork: {}: \"seed\" is not a whole number", origin);
        }
    }
    c.initializeLatency =
        std::max(0.0, Number(root, "initializeLatencySeconds", c.initializeLatency, origin));
    c.overlay.rewardCountdownSeconds = std::max(
        0.0, Number(root, "rewardCountdownSeconds", c.overlay.rewardCountdownSeconds, origin));
    c.overlay.autoCloseSeconds =
        std::max(0.0, Number(root, "autoCloseSeconds", c.overlay.autoCloseSeconds, origin));
    if (auto it = root.find("reward"); it != root.end() && it->is_object()) {
        if (auto t = it->find("type"); t != it->end() && t->is_string()) {
            c.reward.type = t->get<std::string>();
        }
        c.reward.amount = Number(*it, "amount", c.reward.amount, origin);
    }
    if (auto it = root.find("testAdUnits"); it != root.end() && it->is_object()) {
        const std::pair<const char*, AdFormat> keys[] = {{"banner", AdFormat::Banner},
                                                         {"interstitial", AdFormat::Interstitial},
                                                         {"rewarded", AdFormat::Rewarded}};
        for (const auto& [key, format] : keys) {
            if (auto id = it->find(key); id != it->end() && id->is_string()) {
                c.testUnits[format] = id->get<std::string>();
            }
        }
        ParseProfile(*it, c.testProfile, origin);
        c.testProfile.fillRate = 1.0;  // test identifiers always fill
        c.testProfile.showFailureRate = 0.0;
    }
    if (auto it = root.find("defaultUnit"); it != root.end()) {
        ParseProfile(*it, c.defaultProfile, origin);
    }
    if (auto it = root.find("adUnits"); it != root.end()) {
        if (it->is_object()) {
            for (const auto& [id, entry] : it->items()) {
                AdUnitProfile p = c.defaultProfile;
                ParseProfile(entry, p, origin);
                c.units[id] = std::move(p);
            }
        } else {
            engine::Log::Error("AdNetwork: {}: \"adUnits\" is not an object", origin);
        }
    }
    return c;
}

AdNetworkConfig AdNetworkConfig::Load(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        engine::Log::Error("AdNetwork: cannot read {}; using the defaults", path);
        return Parse("{}", path);
    }
    if (size > kMaxFileBytes) {
        engine::Log::Error("AdNetwork: {} is larger than {} bytes; using the defaults", path,
                           kMaxFileBytes);
        return Parse("{}", path);
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace adnet
