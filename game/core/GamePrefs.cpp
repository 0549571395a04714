/*
 * Wraps the engine's preference store and adds checks for values of the wrong type, plus storage
 * for booleans and colours. The store answers a mismatched type with the default, so the getters
 * probe again with other defaults when the result looks like one and the key exists. Booleans are
 * read through GetString and colours through GetFloat, so they get the same warnings.
 */
#include "game/core/GamePrefs.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// A hand-edited or damaged store can hold a value of another type under a game key; the store
// then reads the default. Say so, since the player's progress seems lost otherwise.
void ReportWrongType(std::string_view key, const char* wanted) {
    engine::Log::Warning("GamePrefs: '{}' does not hold {}; the default is used", key, wanted);
}

// The order must match the channels array in SetColor and the reads in GetColor. Changing a suffix
// makes colours already saved unreachable.
constexpr const char* kColorSuffix[4] = {"STR_COLOR_R", "STR_COLOR_G", "STR_COLOR_B",
                                         "STR_COLOR_A"};

}  // namespace

void GamePrefs::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

int GamePrefs::GetInt(std::string_view key, int defaultValue) {
    int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v == defaultValue && PlayerPrefs::HasKey(key)) {
        // Either the stored integer equals the default, or the key holds another type.
        constexpr int kProbe = std::numeric_limits<int>::min();
        // A real integer ignores the default passed in, so a stored 0 returns 0 to both probes and
        // no warning follows. One probe would not be enough: a stored minimum value equals kProbe,
        // but it then fails to match kProbe + 1. A value of another type echoes both.
        if (PlayerPrefs::GetInt(key, kProbe) == kProbe &&
            PlayerPrefs::GetInt(key, kProbe + 1) == kProbe + 1) {
            ReportWrongType(key, "an integer");
        }
    }
    return v;
}

void GamePrefs::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

float GamePrefs::GetFloat(std::string_view key, float defaultValue) {
    float v = PlayerPrefs::GetFloat(key, defaultValue);
    // One probe is enough here. A stored NaN would make v NaN, which equals nothing, so the first
    // comparison already fails; after that, a NaN answer means that the default was echoed.
    if (v == defaultValue && PlayerPrefs::HasKey(key) &&
        std::isnan(PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN()))) {
        ReportWrongType(key, "a number");
    }
    return v;
}

void GamePrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

std::string GamePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string v = PlayerPrefs::GetString(key, defaultValue);
    // A stored string can equal at most one of the two probes, so getting both back shows that the
    // key holds no string.
    if (v == defaultValue && PlayerPrefs::HasKey(key) &&
        PlayerPrefs::GetString(key, "\x01") == "\x01" &&
        PlayerPrefs::GetString(key, "\x02") == "\x02") {
        ReportWrongType(key, "a string");
    }
    return v;
}

bool GamePrefs::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void GamePrefs::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}

void GamePrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
}

void GamePrefs::Flush() {
    // A failed write is logged by the store and kept pending for the next save.
    PlayerPrefs::Save();
}

void GamePrefs::SetBool(std::string_view key, bool value) {
    // The spelling matters, since the getters compare with exactly "true".
    PlayerPrefs::SetString(key, value ? "true" : "false");
}

bool GamePrefs::GetBool(std::string_view key) {
    return GetString(key) == "true";
}

bool GamePrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default applies to an absent key or a value that is not a string. A stored "True" reads
    // as false even when the default is true.
    return GetString(key, defaultValue ? "true" : "false") == "true";
}

void GamePrefs::SetColor(std::string_view key, engine::Color color) {
    const float channels[4] = {color.r, color.g, color.b, color.a};
    std::string k(key);
    for (int i = 0; i < 4; ++i) {
        // Each channel is an entry of its own, so DeleteKey or HasKey with the bare key does not
        // touch or find the colour.
        PlayerPrefs::SetFloat(k + kColorSuffix[i], channels[i]);
    }
}

engine::Color GamePrefs::GetColor(std::string_view key, engine::Color defaultValue) {
    std::string k(key);
    return {GetFloat(k + kColorSuffix[0], defaultValue.r),
            GetFloat(k + kColorSuffix[1], defaultValue.g),
            GetFloat(k + kColorSuffix[2], defaultValue.b),
            GetFloat(k + kColorSuffix[3], defaultValue.a)};
}

std::string GamePrefs::Key(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}
