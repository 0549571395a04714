// LegacySettings: the deployment settings of the older ad set-up, read once from
// StreamingAssets/legacy.json: the legacy configuration endpoint and the package identifier it is
// asked about, the ad identifiers AdsIds starts with, the two promoted games, and the name of the
// environment variable that carries the network's application signature. The signature is a
// secret of the deployment: it is never in the package, and no log line shows it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

struct LegacySettings {
    static constexpr const char* kFileName = "legacy.json";

    /// The legacy configuration endpoint (http or https); empty: nothing is asked, the cached
    /// document stays in force.
    std::string server;
    /// The package identifier the endpoint is asked about; empty: the application's own.
    std::string packageName;
    /// The two other games of the maker the menu and share screens promote.
    std::string game1;
    std::string game2;
    std::string admobBannerId;
    std::string admobFullId;
    std::string unityId;
    std::string googleAnalysisId;
    std::string chartboostAppId;
    /// The environment variable that holds the application signature (40 hexadecimal digits).
    std::string signatureVariable = "LR_LEGACY_APP_SIGNATURE";
    /// How long the endpoint may take to answer, connection included.
    std::chrono::milliseconds timeout{15'000};

    /// The settings in `text`; unknown or mistyped members keep their defaults (logged).
    static LegacySettings Parse(std::string_view text, std::string_view origin);
    /// The settings file at `path`; defaults (logged) when it is missing or too large.
    static LegacySettings Load(const std::string& path);
    /// The installed settings, else the packaged file, read on first use.
    static const LegacySettings& Current();
    /// Replaces the settings (tests, trials); nothing: the packaged file again on next use.
    static void Install(std::optional<LegacySettings> settings);
};
