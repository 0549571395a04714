/*
 * Builds a CloudSettings from the "cloud" section of a JSON file, starting from the struct's
 * defaults and overwriting them key by key. Load reads the text with a size cap and passes it to
 * Parse, which hands each key to a reader for its type. Problems with the file as a whole end up
 * in source, while a single bad value is only logged and does not stop the rest from being read.
 * Nothing here throws on malformed JSON; callers have to look at source.
 */
#include "services/cloud/CloudSettings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <optional>

#include "engine/core/FileIO.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace cloud {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Every number is checked against what the client can do arithmetic with: a refused one is
// logged and the default kept.
constexpr std::string_view kContext = "Cloud: setting";
// These limits also keep later arithmetic far from overflow: a back-off doubled from one day is
// two days in milliseconds, and two time-outs of an hour add up to two hours.
constexpr std::int64_t kMaxSeconds = 366LL * 24 * 3600;            // a year
constexpr std::int64_t kMaxMillis = 24LL * 3600 * 1000;            // a day
constexpr std::int64_t kMaxTimeoutMillis = 3600LL * 1000;          // an hour
constexpr std::uint64_t kMaxRotateBytes = std::uint64_t{1} << 30;  // 1 GiB
constexpr std::size_t kMaxBatchSize = 10'000;

template <typename T>
void ReadNumber(const nlohmann::json& section, const char* key, T& out, T min, T max) {
    engine::json::ReadNumber(section, key, out, min, max, kContext);
}

template <typename Duration>
void ReadDuration(const nlohmann::json& section, const char* key, Duration& out, std::int64_t min,
                  std::int64_t max) {
    // Starts from the current value, so a refused number writes the default back unchanged. The
    // count is in the unit of Duration, which has to match the key: 5000 under connectTimeoutMs is
    // 5000 milliseconds, 60 under throttleSeconds is 60 seconds.
    std::int64_t count = out.count();
    ReadNumber<std::int64_t>(section, key, count, min, max);
    out = Duration(count);
}

void ReadString(const nlohmann::json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) {
        return;
    }
    if (!it->is_string()) {
        // Names the key but not the value, which keeps apiKey out of the log.
        engine::Log::Warning("Cloud: setting {} is not a string; default kept", key);
        return;
    }
    out = it->get<std::string>();
}

void ReadUrl(const nlohmann::json& section, const char* key, std::string& out) {
    std::string url;
    // Reads into an empty local string, so a missing, non-string or refused address leaves out
    // empty, and empty means that the feature has no address.
    ReadString(section, key, url);
    if (!url.empty() && !IsWebUrl(url)) {
        engine::Log::Error("Cloud: setting {} is not an http or https address; ignored", key);
        url.clear();
    }
    out = url;
}

}  // namespace

bool IsWebUrl(const std::string& url) {
    // Compares the prefix only and is case-sensitive, so an address written with HTTPS in capitals
    // is refused.
    return url.starts_with("http://") || url.starts_with("https://");
}

CloudSettings CloudSettings::Load(const std::filesystem::path& file) {
    CloudSettings s;
    engine::files::FileError error;
    const std::optional<std::string> text =
        engine::files::ReadBounded(file, kMaxSettingsBytes, &error);
    // Absence is told apart from other read failures: it gives Missing and a warning, while an
    // unreadable or oversized file gives Invalid and an error.
    if (!text && error.code == ENOENT) {
        engine::Log::Warning("Cloud: no settings file {}", file.string());
        s.source = Source::Missing;
        return s;
    }
    if (!text) {
        engine::Log::Error("Cloud: settings file {} is unreadable or too large", file.string());
        s.source = Source::Invalid;
        return s;
    }
    return Parse(*text, file.string());
}

CloudSettings CloudSettings::Parse(std::string_view text, std::string_view origin) {
    CloudSettings s;
    // Set first so that every early return below carries Invalid; it becomes File only once the
    // section is found.
    s.source = Source::Invalid;
    // The final false turns exceptions off: broken text gives a discarded value, tested on the
    // next line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Cloud: settings file {} is not a JSON object", origin);
        return s;
    }
    auto section = doc.find("cloud");
    if (section == doc.end() || !section->is_object()) {
        engine::Log::Error("Cloud: settings file {} has no \"cloud\" section", origin);
        return s;
    }
    s.source = Source::File;
    // An absent key leaves enabled at its default of true, without a log line.
    if (auto it = section->find("enabled"); it != section->end()) {
        if (it->is_boolean()) {
            s.enabled = it->get<bool>();
        } else {
            engine::Log::Warning("Cloud: setting enabled is not a boolean; default kept");
        }
    }
    ReadUrl(*section, "remoteConfigUrl", s.remoteConfigUrl);
    ReadUrl(*section, "collectorUrl", s.collectorUrl);
    ReadString(*section, "apiKey", s.apiKey);
    ReadDuration(*section, "minimumFetchIntervalSeconds", s.minimumFetchInterval, 0, kMaxSeconds);
    ReadDuration(*section, "throttleSeconds", s.throttleDuration, 0, kMaxSeconds);
    // The time-outs start at 1, so 0 is refused, whereas the intervals and back-off values around
    // them accept 0.
    ReadDuration(*section, "connectTimeoutMs", s.connectTimeout, 1, kMaxTimeoutMillis);
    ReadDuration(*section, "requestTimeoutMs", s.requestTimeout, 1, kMaxTimeoutMillis);
    ReadNumber<std::size_t>(*section, "batchSize", s.batchSize, 1, kMaxBatchSize);
    ReadDuration(*section, "flushIntervalMs", s.flushInterval, 0, kMaxMillis);
    // The two retry values are checked separately; nothing here compares one with the other.
    ReadDuration(*section, "retryInitialMs", s.retryInitial, 0, kMaxMillis);
    ReadDuration(*section, "retryMaxMs", s.retryMax, 0, kMaxMillis);
    ReadNumber<std::uint64_t>(*section, "queueRotateBytes", s.queueRotateBytes, 1, kMaxRotateBytes);
    return s;
}

CloudSettings CloudSettings::LoadDefault() {
    return Load(std::filesystem::path(engine::Application::streamingAssetsPath()) /
                "services.json");
}

std::filesystem::path CloudSettings::ResolvedDataDir() const {
    // Parse reads no key for dataDir, so it is set only by code; settings loaded from a file use
    // the default folder unless the caller fills it in.
    if (!dataDir.empty()) {
        return dataDir;
    }
    return std::filesystem::path(engine::Application::persistentDataPath()) / "cloud";
}

}  // namespace cloud
