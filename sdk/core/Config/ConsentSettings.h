// ConsentSettings: where the consent check asks whether the player is in the European Economic
// Area, and the fixed links of the consent dialog — configuration read from the packaged
// StreamingAssets/consent.json, never literals in code. The query address is an http(s) URL
// (the advertising network's consent-configuration endpoint, or the development server), a
// file URL, or the bare name of a packaged answer file (the simulated network's stand-in).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace BriskSDK::Config {

struct ConsentSettings {
    static constexpr std::string_view kFileName = "consent.json";
    /// The endpoint's answer is a few dozen bytes; anything larger fails the check.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    /// The consent-configuration endpoint; empty: none (the player cannot be placed).
    std::string queryUrl;
    /// How long the check waits for the whole answer.
    std::chrono::milliseconds timeout{5000};
    /// The advertising network's and the engine maker's privacy-policy pages.
    std::string networkPrivacyUrl;
    std::string enginePrivacyUrl;

    /// Reads the settings; a missing or broken file is logged and gives empty settings.
    static ConsentSettings Parse(std::string_view text, std::string_view origin);
    static ConsentSettings Load(const std::string& path);

    /// The settings in use: the ones installed, else the packaged file, read on first use.
    static const ConsentSettings& Current();
    /// Installs settings (tests, trials); nothing: read the packaged file again on next use.
    static void Install(std::optional<ConsentSettings> settings);

    /// The address the check requests: queryUrl as it is, or a packaged answer file's
    /// location; empty when there is none or the name is not a bare file name.
    std::string ResolvedQueryUrl() const;
};

}  // namespace BriskSDK::Config
