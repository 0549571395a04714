// GamePrefs: the game's typed view of the engine's preference store. Integers, floats and
// strings pass through unchanged; booleans are stored as the strings "true"/"false" and colours
// as four floats under the key followed by "STR_COLOR_R", "_G", "_B" and "_A".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/Color.h"

class GamePrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store to disk.
    static void Flush();

    static void SetBool(std::string_view key, bool value);
    /// True exactly when the string under `key` is "true"; absent or anything else is false.
    static bool GetBool(std::string_view key);
    /// As above, with "true" or "false" (by `defaultValue`) read when the key is absent.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetColor(std::string_view key, engine::Color color);
    /// Each channel falls back on its own to the matching channel of `defaultValue`.
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue);

    /// `prefix` followed by the decimal digits of `n` ("STR_STAR" + 3 is "STR_STAR3").
    static std::string Key(std::string_view prefix, int n);
};
