// AdsIds: the identifiers of the older ad set-up: two promoted games (constants of the
// deployment), the ad-unit identifiers, a further network's game identifier, a tracking
// identifier, and a network's application identifier and signature. They start from the legacy
// settings (the signature from the environment variable the settings name) and the legacy
// document overwrites all but the two games and the tracking identifier. The signature is a
// secret: log lines and echoes of documents go through Redact.
#pragma once

#include <string>
#include <string_view>

class AdsIds {
public:
    /// The two other games of the maker (package identifiers).
    static std::string game1();
    static std::string game2();

    static std::string admobBannerId();
    static void admobBannerId(std::string value);
    static std::string admobFullId();
    static void admobFullId(std::string value);
    /// The game identifier of the further advertising network.
    static std::string unityId();
    static void unityId(std::string value);
    static std::string googleAnalysisId();
    static std::string chartboostAppId();
    static void chartboostAppId(std::string value);
    /// The application signature; never log it, use Redacted().
    static std::string chartboostAppSign();
    static void chartboostAppSign(std::string value);

    /// What a log line shows in place of a signature.
    static constexpr std::string_view kRedacted = "[redacted]";
    /// `text` with every signature in it replaced by kRedacted: the current signature, the
    /// content of each "chartboostappsign" element (also inside JSON-escaped text) and any
    /// other run of exactly 40 hexadecimal digits (the signature's form).
    static std::string Redact(std::string_view text);
    /// Whether `value` has the signature's form: 40 hexadecimal digits.
    static bool IsSignature(std::string_view value);

    /// Forgets every value; the next read starts again from the settings (tests).
    static void Reset();
};
