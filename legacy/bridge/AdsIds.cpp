/*
 * Keeps one working copy of the ad identifiers and removes signatures from text meant for logs.
 * The first access through Current() copies five values from LegacySettings and the environment;
 * getters and setters then work on that copy, so a setter leaves the settings themselves
 * unchanged. The promoted games and the tracking identifier have no copy and are read from the
 * settings at each call. Settings installed later reach the copied values only after Reset.
 */
#include "legacy/bridge/AdsIds.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "legacy/bridge/LegacySettings.h"

namespace {

struct Values {
    std::string admobBannerId;
    std::string admobFullId;
    std::string unityId;
    std::string chartboostAppId;
    std::string chartboostAppSign;
};

// The signature comes from the environment of the deployment, never from a file of the package.
std::string SignatureFromEnvironment(const LegacySettings& s) {
    if (s.signatureVariable.empty()) {
        return {};
    }
    const char* value = std::getenv(s.signatureVariable.c_str());
    // An unset variable (null) and an empty one both mean no signature, without a warning.
    if (value == nullptr || *value == '\0') {
        return {};
    }
    if (!AdsIds::IsSignature(value)) {
        // The message names the variable and leaves out its value, which may be a mistyped secret.
        engine::Log::Warning("Legacy: {} is not 40 hexadecimal digits; no signature is used",
                             s.signatureVariable);
        return {};
    }
    return value;
}

std::optional<Values>& Stored() {
    static std::optional<Values> values;
    return values;
}

Values& Current() {
    std::optional<Values>& v = Stored();
    // An empty optional means "not filled yet"; all five values are filled together, so a setter
    // called first still finds the other four in place.
    if (!v) {
        const LegacySettings& s = LegacySettings::Current();
        v = Values{s.admobBannerId, s.admobFullId, s.unityId, s.chartboostAppId,
                   SignatureFromEnvironment(s)};
    }
    return *v;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The content of each "chartboostappsign" element: from the tag's ">" (or its JSON escape
// "\u003e") to the next "<" (or "\u003c"), whether the markup is plain or JSON-escaped.
void RedactElements(std::string& text) {
    constexpr std::string_view kName = "chartboostappsign";
    std::size_t at = 0;
    while ((at = text.find(kName, at)) != std::string::npos) {
        std::size_t begin = at + kName.size();
        if (text.compare(begin, 1, ">") == 0) {
            begin += 1;
        } else if (text.compare(begin, 6, "\\u003e") == 0 ||
                   text.compare(begin, 6, "\\u003E") == 0) {
            begin += 6;
        } else {
            // A name without a closing bracket behind it, as in a JSON key, has no element
            // content; moving past it keeps the loop from finding it again.
            at = begin;
            continue;
        }
        std::size_t end = std::min(text.find('<', begin), text.find("\\u003", begin));
        if (end == std::string::npos) {
            end = text.size();
        }
        text.replace(begin, end - begin, AdsIds::kRedacted);
        at = begin + AdsIds::kRedacted.size();
    }
}

// Every run of exactly 40 hexadecimal digits: the signature's form, wherever it stands.
void RedactSignatureForms(std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsHexDigit(text[i])) {
            ++i;
            continue;
        }
        // The run is measured to its end before it is judged: a 64-digit hash is skipped whole,
        // where matching the first 40 digits would cut it in two.
        std::size_t end = i;
        while (end < text.size() && IsHexDigit(text[end])) {
            ++end;
        }
        if (end - i == 40) {
            text.replace(i, 40, AdsIds::kRedacted);
            i += AdsIds::kRedacted.size();
        } else {
            i = end;
        }
    }
}

void RedactValue(std::string& text, const std::string& secret) {
    // An empty string is found at every position, so the loop below would insert marks without
    // end.
    if (secret.empty()) {
        return;
    }
    std::size_t at = 0;
    while ((at = text.find(secret, at)) != std::string::npos) {
        text.replace(at, secret.size(), AdsIds::kRedacted);
        at += AdsIds::kRedacted.size();
    }
}

}  // namespace

std::string AdsIds::game1() {
    return LegacySettings::Current().game1;
}

std::string AdsIds::game2() {
    return LegacySettings::Current().game2;
}

std::string AdsIds::admobBannerId() {
    return Current().admobBannerId;
}

void AdsIds::admobBannerId(std::string value) {
    Current().admobBannerId = std::move(value);
}

std::string AdsIds::admobFullId() {
    return Current().admobFullId;
}

void AdsIds::admobFullId(std::string value) {
    Current().admobFullId = std::move(value);
}

std::string AdsIds::unityId() {
    return Current().unityId;
}

void AdsIds::unityId(std::string value) {
    Current().unityId = std::move(value);
}

std::string AdsIds::googleAnalysisId() {
    return LegacySettings::Current().googleAnalysisId;
}

std::string AdsIds::chartboostAppId() {
    return Current().chartboostAppId;
}

void AdsIds::chartboostAppId(std::string value) {
    Current().chartboostAppId = std::move(value);
}

std::string AdsIds::chartboostAppSign() {
    return Current().chartboostAppSign;
}

void AdsIds::chartboostAppSign(std::string value) {
    Current().chartboostAppSign = std::move(value);
}

bool AdsIds::IsSignature(std::string_view value) {
    if (value.size() != 40) {
        return false;
    }
    for (char c : value) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string AdsIds::Redact(std::string_view text) {
    std::string out(text);
    // The current value goes first and is matched literally, because the setter accepts text that
    // is not 40 hexadecimal digits. The other two passes catch signatures that differ from the
    // current one.
    RedactValue(out, Current().chartboostAppSign);
    RedactElements(out);
    RedactSignatureForms(out);
    return out;
}

void AdsIds::Reset() {
    Stored().reset();
}
