/*
 * Turns JSON text into an AdNetworkConfig and picks the profile that applies to an ad unit. Load
 * reads the file and passes its text to Parse, which starts from defaults and overwrites them with
 * values that pass their checks, so one bad field does not cost the rest. The default unit must be
 * read before the listed units, because each of those starts as a copy of it.
 */
#include "services/adnet/AdNetworkConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/FileIO.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"

namespace adnet {
namespace {

using nlohmann::json;

// The configuration is a small packaged file; anything larger is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Numbers are checked before they are kept: seconds feed timers, micros and codes become
// integers. A refused value is logged and the default kept.
constexpr double kMaxSeconds = 3600.0;
// Bounds both reward amounts and error weights.
constexpr double kMaxAmount = 1e9;
constexpr std::int64_t kMaxPaidMicros = 1'000'000'000'000;  // a million currency units

template <typename T>
T Number(const json& j, const char* key, T fallback, T min, T max, std::string_view origin) {
    T out = fallback;
    engine::json::ReadNumber(j, key, out, min, max, fmt::format("AdNetwork: {}", origin));
    return out;
}

double Seconds(const json& j, const char* key, double fallback, std::string_view origin) {
    return Number(j, key, fallback, 0.0, kMaxSeconds, origin);
}

double Rate(const json& j, const char* key, double fallback, std::string_view origin) {
    return Number(j, key, fallback, 0.0, 1.0, origin);
}

// Lays the entry over `fallback`: only code and message are read, so {"code": 7} keeps the
// fallback's message and its other fields. A message that is not a string is passed over without a
// log line.
AdError ParseError(const json& j, AdError fallback, std::string_view origin) {
    if (!j.is_object()) {
        engine::Log::Error("AdNetwork: {}: an error entry is not an object", origin);
        return fallback;
    }
    AdError e = fallback;
    e.code = Number(j, "code", e.code, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max(), origin);
    if (auto it = j.find("message"); it != j.end() && it->is_string()) {
        e.message = it->get<std::string>();
    }
    return e;
}

// `p` is both the starting values and the result: a field the entry lacks keeps what the caller
// put there, which is how units inherit.
void ParseProfile(const json& j, AdUnitProfile& p, std::string_view origin) {
    if (!j.is_object()) {
        engine::Log::Error("AdNetwork: {}: an ad unit entry is not an object", origin);
        return;
    }
    p.fillRate = Rate(j, "fillRate", p.fillRate, origin);
    p.showFailureRate = Rate(j, "showFailureRate", p.showFailureRate, origin);
    // The type is spelled out because the literal 0 is an int, and deducing T from mixed types
    // would not compile.
    p.paidValueMicros =
        Number<std::int64_t>(j, "paidValueMicros", p.paidValueMicros, 0, kMaxPaidMicros, origin);
    if (auto it = j.find("latencySeconds"); it != j.end()) {
        // The shape is checked before indexing, since reading past the end of a const array is
        // undefined. The lower bound then becomes the minimum for the upper one: [5, 3] gives lo =
        // 5, 3 is refused, and both old values stay. Setting the two together keeps minLatency <=
        // maxLatency.
        const auto lo = it->is_array() && it->size() == 2
                            ? engine::json::CheckedNumber((*it)[0], 0.0, kMaxSeconds)
                            : std::nullopt;
        const auto hi = lo ? engine::json::CheckedNumber((*it)[1], *lo, kMaxSeconds) : std::nullopt;
        if (lo && hi) {
            p.minLatency = *lo;
            p.maxLatency = *hi;
        } else {
            engine::Log::Error(
                "AdNetwork: {}: \"latencySeconds\" is not [min, max] within {} s; default kept",
                origin, kMaxSeconds);
        }
    }
    if (auto it = j.find("loadErrors"); it != j.end()) {
        if (it->is_array()) {
            // A list replaces the inherited errors instead of adding to them; an empty one leaves
            // none.
            p.loadErrors.clear();
            for (const json& e : *it) {
                // Each entry starts from "No fill" with weight 1. From [{"code": 2, "weight": 3},
                // 5] come code 2 at weight 3 and, for the 5, a logged error and a plain "No fill"
                // at weight 1.
                WeightedError w{
                    ParseError(e, {AdErrorCode::NoFill, "No fill", "lrnet.ads"}, origin),
                    e.is_object() ? Number(e, "weight", 1.0, 0.0, kMaxAmount, origin) : 1.0};
                // Weight 0 removes an entry from the list.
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
    // Both identifier and format must match: a banner test unit requested as rewarded falls
    // through to the ordinary lookup. The returned reference points into this configuration and
    // lives no longer than it.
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
    // Set before the first early return, so even unreadable text yields a profile with a load
    // error to report.
    c.defaultProfile.loadErrors = {{{AdErrorCode::NoFill, "No fill", "lrnet.ads"}, 1.0}};
    // The false turns off exceptions; bad syntax comes back as a discarded value instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("AdNetwork: {} is not a JSON object; using the defaults", origin);
        return c;
    }
    if (auto it = root.find("seed"); it != root.end()) {
        // Negative numbers and fractions such as 5.0 fail this test and keep the default seed.
        if (it->is_number_unsigned()) {
            c.seed = it->get<std::uint64_t>();
        } else {
            engine::Log::Error("AdNetwork: {}: \"seed\" is not a whole number", origin);
        }
    }
    c.initializeLatency = Seconds(root, "initializeLatencySeconds", c.initializeLatency, origin);
    c.overlay.rewardCountdownSeconds =
        Seconds(root, "rewardCountdownSeconds", c.overlay.rewardCountdownSeconds, origin);
    c.overlay.autoCloseSeconds =
        Seconds(root, "autoCloseSeconds", c.overlay.autoCloseSeconds, origin);
    if (auto it = root.find("reward"); it != root.end() && it->is_object()) {
        if (auto t = it->find("type"); t != it->end() && t->is_string()) {
            c.reward.type = t->get<std::string>();
        }
        c.reward.amount = Number(*it, "amount", c.reward.amount, 0.0, kMaxAmount, origin);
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
        // The object holding the test identifiers also holds their profile fields. The two rates
        // are set afterwards, so the file cannot change them.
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
                // With a default fillRate of 0.8, a unit that lists only its latency still gets
                // 0.8. An entry that is not an object is logged but stored as a plain copy of the
                // default.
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
    engine::files::FileError error;
    const std::optional<std::string> text = engine::files::ReadBounded(path, kMaxFileBytes, &error);
    if (!text) {
        engine::Log::Error("AdNetwork: cannot read {} ({}); using the defaults", path,
                           error.message);
        // An empty object takes the normal path to the defaults without a second error in the log.
        return Parse("{}", path);
    }
    return Parse(*text, path);
}

}  // namespace adnet
