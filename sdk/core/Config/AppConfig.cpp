/*
 * Loads two flags from a packaged JSON file: Read fetches the text with a blocking web request and
 * Parse turns it into an AppConfig, either step giving nullopt on failure.
 */
#include "sdk/core/Config/AppConfig.h"

#include <nlohmann/json.hpp>

#include "engine/platform/WebRequest.h"
#include "sdk/core/Tools/SdkTools.h"

namespace BriskSDK::Config {
namespace {

bool ReadFlag(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    // The type is tested before get<bool>, which would throw on a value such as the string "true".
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(std::string_view text) {
    if (text.empty() || text.size() > kMaxBytes) {
        return std::nullopt;
    }
    // With false as the last argument broken JSON gives a discarded value instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    AppConfig config;
    config.IsTestAd(ReadFlag(doc, "IsTestAd"));
    config.LogEnable(ReadFlag(doc, "LogEnable"));
    return config;
}

std::optional<AppConfig> AppConfig::Read(std::string_view fileName) {
    auto request = engine::WebRequest::Get(Tools::SdkTools::GetDataFilePath(fileName));
    request->maxBodyBytes(kMaxBytes);
    request->SendBlocking();
    if (request->result() != engine::WebResult::Success) {
        return std::nullopt;
    }
    return Parse(request->text());
}

}  // namespace BriskSDK::Config
