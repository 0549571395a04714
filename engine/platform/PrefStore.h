// PrefStore: typed preferences (int, float, string) in one key space, kept in memory and
// written to an SQLite file atomically and durably after Save() by a background writer, so the
// caller never waits for the disk. Without a file it is memory only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/PrefFile.h"
#include "engine/platform/PrefWriter.h"

namespace engine {

class PrefStore {
public:
    /// A store in memory only, until Open().
    PrefStore();
    /// Saves (when a file is open), waits for the writer to commit everything and closes.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Opens or creates the store file; a previously open file is saved and closed first.
    /// Unsaved changes made before the call are kept on top of the file's values. A corrupt
    /// file is set aside and replaced by an empty store. False (logged) when the file cannot be
    /// used at all; the store then stays in memory only.
    bool Open(const std::filesystem::path& file);
    /// Saves, waits until every save is on disk and closes the file; the values stay readable
    /// in memory.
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

    /// Hands every change since the last save to the background writer and returns at once;
    /// the writer commits saves in order, one transaction each (saves that queue up while it
    /// writes are merged into one), and starts at once, so a save is on disk within a few
    /// milliseconds. False when an earlier commit failed (logged) and waits for a retry: the
    /// writer retries it, with these changes, now. Memory only: true, nothing written.
    bool Save();
    /// Waits until every save so far is on disk (a clean exit does this). True when the file
    /// holds them (or there is no file); false (logged) when the commit failed.
    bool Flush();
    /// Changes not yet handed over by a Save().
    bool HasUnsavedChanges() const;
    /// Transactions the background writer has committed since the file was opened.
    std::uint64_t commitCount() const;

private:
    void Put(std::string_view key, PrefValue value);

    mutable std::mutex mutex_;
    PrefMap values_;
    PrefKeySet changed_;
    bool clearAll_ = false;
    std::unique_ptr<PrefWriter> writer_;
};

}  // namespace engine
