// AppConfig: the packaged configuration file "appConfig.json" in the streaming assets: whether
// the test ad identifiers are used and whether the log is written at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace BriskSDK::Config {

class AppConfig {
public:
    static constexpr std::string_view kFileName = "appConfig.json";
    /// The file is tiny; anything larger is refused before parsing.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    bool IsTestAd() const { return isTestAd_; }
    void IsTestAd(bool v) { isTestAd_ = v; }
    bool LogEnable() const { return logEnable_; }
    void LogEnable(bool v) { logEnable_ = v; }

    /// Reads a JSON object by property name; a missing or non-boolean key reads as false.
    /// Nothing for empty text, text over the size limit, or anything but a JSON object.
    static std::optional<AppConfig> Parse(std::string_view text);

    /// Reads the packaged file through the engine's web request (the location comes from
    /// SdkTools::GetDataFilePath) and waits for it on the spot; nothing when it is missing or
    /// unreadable.
    static std::optional<AppConfig> Read(std::string_view fileName = kFileName);

private:
    bool isTestAd_ = false;
    bool logEnable_ = false;
};

}  // namespace BriskSDK::Config
