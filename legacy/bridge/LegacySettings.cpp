/*
 * Turns the JSON settings file into a LegacySettings and keeps one installed copy for the process.
 * Current() loads the file on first use through Load and Parse, while Install puts a ready value
 * in its place or empties the slot so that the next Current() loads again. Problems are logged and
 * end in default values, so callers always get a usable object.
 */
#include "legacy/bridge/LegacySettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {

constexpr std::size_t kMaxSettingsBytes = 16 * 1024;
constexpr std::int64_t kMaxTimeoutMs = 120'000;

std::optional<LegacySettings>& Installed() {
    static std::optional<LegacySettings> settings;
    return settings;
}

void ReadString(const nlohmann::json& doc, const char* key, std::string& out,
                std::string_view origin) {
    // A missing key is silent and a wrong type is logged; both leave `out` as it was, so the
    // default in the struct survives.
    auto it = doc.find(key);
    if (it == doc.end()) {
        return;
    }
    if (!it->is_string()) {
        engine::Log::Warning("Legacy: {} setting {} is not a string; ignored", origin, key);
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

LegacySettings LegacySettings::Parse(std::string_view text, std::string_view origin) {
    LegacySettings s;
    // With exceptions turned off, malformed text gives a discarded value, tested below together
    // with valid JSON that is not an object, such as an array.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Legacy: {} is not a JSON object; the legacy service has no endpoint",
                           origin);
        return s;
    }
    ReadString(doc, "server", s.server, origin);
    ReadString(doc, "packageName", s.packageName, origin);
    ReadString(doc, "game1", s.game1, origin);
    ReadString(doc, "game2", s.game2, origin);
    ReadString(doc, "admobBannerId", s.admobBannerId, origin);
    ReadString(doc, "admobFullId", s.admobFullId, origin);
    ReadString(doc, "unityId", s.unityId, origin);
    ReadString(doc, "googleAnalysisId", s.googleAnalysisId, origin);
    ReadString(doc, "chartboostAppId", s.chartboostAppId, origin);
    ReadString(doc, "signatureVariable", s.signatureVariable, origin);
    if (!s.server.empty() && !s.server.starts_with("http://") &&
        !s.server.starts_with("https://")) {
        engine::Log::Error("Legacy: {} server is not an http(s) address; the service is off",
                           origin);
        s.server.clear();
    }
    // Starts from the default of 15000 ms, so a document without "timeoutMs" keeps it; the
    // accepted range is 1 to 120000.
    std::int64_t ms = s.timeout.count();
    engine::json::ReadNumber<std::int64_t>(doc, "timeoutMs", ms, 1, kMaxTimeoutMs,
                                           "Legacy: setting");
    s.timeout = std::chrono::milliseconds(ms);
    return s;
}

LegacySettings LegacySettings::Load(const std::string& path) {
    engine::files::FileError error;
    std::optional<std::string> text = engine::files::ReadBounded(path, kMaxSettingsBytes, &error);
    if (!text) {
        engine::Log::Error("Legacy: no settings {} ({}); the legacy service has no endpoint", path,
                           error.message);
        return {};
    }
    return Parse(*text, path);
}

const LegacySettings& LegacySettings::Current() {
    std::optional<LegacySettings>& settings = Installed();
    if (!settings) {
        // The result is stored even when loading failed, so a missing file is reported once and
        // not read again at each call.
        settings = Load(engine::Application::streamingAssetsPath() + "/" + kFileName);
    }
    return *settings;
}

void LegacySettings::Install(std::optional<LegacySettings> settings) {
    Installed() = std::move(settings);
}
