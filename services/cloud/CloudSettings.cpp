#include "services/cloud/CloudSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace cloud {
namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

template <typename T>
void ReadNumber(const nlohmann::json& section, const char* key, T& out) {
    auto it = section.find(key);
    if (it == section.end()) {
        return;
    }
    if (!it->is_number() || it->get<double>() < 0) {
        engine::Log::Warning("Cloud: setting {} is not a non-negative number; default kept", key);
        return;
    }
    out = it->get<T>();
}

template <typename Duration>
void ReadDuration(const nlohmann::json& section, const char* key, Duration& out) {
    typename Duration::rep count = out.count();
    ReadNumber(section, key, count);
    out = Duration(count);
}

void ReadString(const nlohmann::json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) {
        return;
    }
    if (!it->is_string()) {
        engine::Log::Warning("Cloud: setting {} is not a string; default kept", key);
        return;
    }
    out = it->get<std::string>();
}

void ReadUrl(const nlohmann::json& section, const char* key, std::string& out) {
    std::string url;
    ReadString(section, key, url);
    if (!url.empty() && !IsWebUrl(url)) {
        engine::Log::Error("Cloud: setting {} is not an http or https address; ignored", key);
        url.clear();
    }
    out = url;
}

}  // namespace

bool IsWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

CloudSettings CloudSettings::Load(const std::filesystem::path& file) {
    CloudSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Warning("Cloud: no settings file {}", file.string());
        s.source = Source::Missing;
        return s;
    }
    s.source = Source::Invalid;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        engine::Log::Error("Cloud: settings file {} is unreadable or too large", file.string());
        return s;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Cloud: settings file {} is not a JSON object", file.string());
        return s;
    }
    auto section = doc.find("cloud");
    if (section == doc.end() || !section->is_object()) {
        engine::Log::Error("Cloud: settings file {} has no \"cloud\" section", file.string());
        return s;
    }
    s.source = Source::File;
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
    ReadDuration(*section, "minimumFetchIntervalSeconds", s.minimumFetchInterval);
    ReadDuration(*section, "throttleSeconds", s.throttleDuration);
    ReadDuration(*section, "connectTimeoutMs", s.connectTimeout);
    ReadDuration(*section, "requestTimeoutMs", s.requestTimeout);
    ReadNumber(*section, "batchSize", s.batchSize);
    ReadDuration(*section, "flushIntervalMs", s.flushInterval);
    ReadDuration(*section, "retryInitialMs", s.retryInitial);
    ReadDuration(*section, "retryMaxMs", s.retryMax);
    ReadNumber(*section, "queueRotateBytes", s.queueRotateBytes);
    if (s.batchSize == 0) {
        s.batchSize = 1;
    }
    return s;
}

CloudSettings CloudSettings::LoadDefault() {
    return Load(std::filesystem::path(engine::Application::streamingAssetsPath()) /
                "services.json");
}

std::filesystem::path CloudSettings::ResolvedDataDir() const {
    if (!dataDir.empty()) {
        return dataDir;
    }
    return std::filesystem::path(engine::Application::persistentDataPath()) / "cloud";
}

}  // namespace cloud
