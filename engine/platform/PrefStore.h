// PrefStore: typed preferences (int, float, string) in one key space, kept in memory and
// written to an SQLite file atomically and durably at Save(). Without a file it is memory only.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/PrefFile.h"

namespace engine {

class PrefStore {
public:
    /// A store in memory only, until Open().
    PrefStore();
    /// Saves (when a file is open) and closes.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Opens or creates the store file; a previously open file is saved and closed first.
    /// Unsaved changes made before the call are kept on top of the file's values. A corrupt
    /// file is set aside and replaced by an empty store. False (logged) when the file cannot be
    /// used at all; the store then stays in memory only.
    bool Open(const std::filesystem::path& file);
    /// Saves and closes the file; the values stay readable in memory.
    void Close();
    bool IsOpen() const;
    std::filesystem::path path() const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// A read of an absent key, or of a key holding another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every change since the last save in one transaction. True when the file holds
    /// them (or there is nothing to write); false (logged) when the write failed, in which case
    /// the changes stay pending for the next save. Memory only: true, nothing written.
    bool Save();
    bool HasUnsavedChanges() const;

private:
    void Put(std::string_view key, PrefValue value);

    mutable std::mutex mutex_;
    PrefMap values_;
    PrefKeySet changed_;
    bool clearAll_ = false;
    std::unique_ptr<PrefFile> file_;
};

}  // namespace engine
