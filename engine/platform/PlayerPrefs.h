// PlayerPrefs: the process-wide preference store behind a static facade, as game code expects
// it. Memory only until Open(); the app opens Application::preferencesPath() at start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PrefStore.h"

namespace engine {

class PlayerPrefs {
public:
    /// Opens or creates the store file (see PrefStore::Open); a clean exit saves it.
    static bool Open(const std::filesystem::path& file);
    /// Saves and closes the file; values stay readable in memory.
    static void Close();

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

    /// The store itself (never destroyed, so a save at exit cannot meet a destroyed store).
    static PrefStore& Store();
};

}  // namespace engine
