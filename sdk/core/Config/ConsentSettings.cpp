/*
 * Reads the consent settings from JSON and keeps one shared copy. Current returns the installed
 * settings or, when there are none, runs Load, which reads the file and hands its text to Parse.
 * Problems are logged and leave defaults in place, so callers get a usable object and recognise a
 * missing endpoint by an empty address. ResolvedQueryUrl then turns the configured value into the
 * address to request.
 */
#include "sdk/core/Config/ConsentSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/core/Tools/SdkTools.h"

namespace BriskSDK::Config {
namespace {

constexpr std::size_t kMaxSettingsBytes = 16 * 1024;
constexpr std::int64_t kMaxTimeoutMs = 60'000;

// An empty optional means "not loaded yet", which differs from loaded settings whose fields are
// empty.
std::optional<ConsentSettings>& Installed() {
    static std::optional<ConsentSettings> settings;
    return settings;
}

void ReadString(const nlohmann::json& doc, const char* key, std::string& out,
                std::string_view origin) {
    auto it = doc.find(key);
    // A missing key keeps the value already in out and is not logged.
    if (it == doc.end()) {
        return;
    }
    if (!it->is_string()) {
        engine::Log::Warning("BriskSDK: {} setting {} is not a string; ignored", origin, key);
        return;
    }
    out = it->get<std::string>();
}

// Addresses the web request opens as they are: the endpoint, the development server, or a
// packaged or test answer file.
bool IsUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://") ||
           url.starts_with("file://") || url.starts_with("jar:file://");
}

}  // namespace

ConsentSettings ConsentSettings::Parse(std::string_view text, std::string_view origin) {
    ConsentSettings s;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("BriskSDK: {} is not a JSON object; the consent check has no endpoint",
                           origin);
        return s;
    }
    ReadString(doc, "queryUrl", s.queryUrl, origin);
    ReadString(doc, "networkPrivacyUrl", s.networkPrivacyUrl, origin);
    ReadString(doc, "enginePrivacyUrl", s.enginePrivacyUrl, origin);
    // Starts from the default of 5000 ms; the accepted range is 1 to 60000 ms.
    std::int64_t ms = s.timeout.count();
    engine::json::ReadNumber<std::int64_t>(doc, "timeoutMs", ms, 1, kMaxTimeoutMs,
                                           "BriskSDK: consent setting");
    s.timeout = std::chrono::milliseconds(ms);
    return s;
}

ConsentSettings ConsentSettings::Load(const std::string& path) {
    engine::files::FileError error;
    std::optional<std::string> text = engine::files::ReadBounded(path, kMaxSettingsBytes, &error);
    if (!text) {
        engine::Log::Error(
            "BriskSDK: no consent settings {} ({}); the consent check has no "
            "endpoint",
            path, error.message);
        return {};
    }
    return Parse(*text, path);
}

const ConsentSettings& ConsentSettings::Current() {
    std::optional<ConsentSettings>& settings = Installed();
    if (!settings) {
        // The result is kept even when loading failed, so the file is not tried again until
        // Install(std::nullopt) clears it.
        settings = Load(engine::Application::streamingAssetsPath() + "/" + std::string(kFileName));
    }
    return *settings;
}

// Do not hold a reference from Current across this call: nullopt destroys the object it refers to.
void ConsentSettings::Install(std::optional<ConsentSettings> settings) {
    Installed() = std::move(settings);
}

std::string ConsentSettings::ResolvedQueryUrl() const {
    if (queryUrl.empty() || IsUrl(queryUrl)) {
        return queryUrl;
    }
    if (!Tools::SdkTools::IsSafeFileName(queryUrl)) {
        engine::Log::Error(
            "BriskSDK: consent queryUrl is neither an http(s) address nor a bare "
            "file name; ignored");
        return {};
    }
    return Tools::SdkTools::GetDataFilePath(queryUrl);
}

}  // namespace BriskSDK::Config
