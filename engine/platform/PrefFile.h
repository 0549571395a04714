// PrefFile: the SQLite file under a preference store. Opens with checks (a corrupt file or one
// that is not a store is set aside), loads every entry, and writes each save as one transaction.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A stored preference: the type it was written with is part of the value.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

/// Changes to write in one transaction: optionally everything deleted first, then each key
/// written (a value) or deleted (nullopt).
struct PrefBatch {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> entries;

    bool empty() const { return !clearAll && entries.empty(); }
    /// Puts `newer` on top: its keys win, and its clear-all drops what was here.
    void Merge(PrefBatch&& newer);
};

class PrefFile {
public:
    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    /// Opens or creates the store at `file` and reads its entries into `entries`. A file that
    /// is corrupt or not a store is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (with one error
    /// line) and replaced by an empty store. Null when the file cannot be used at all (no
    /// permission, a directory, locked by another process); the reason is logged.
    static std::unique_ptr<PrefFile> Open(const std::filesystem::path& file, PrefMap& entries);

    /// One durable transaction of the batch. On failure (logged) nothing is changed on disk.
    bool Write(const PrefBatch& batch);

    const std::filesystem::path& path() const { return path_; }

private:
    enum class Outcome { Opened, NotAStore, Failed };

    explicit PrefFile(std::filesystem::path file);
    Outcome TryOpen(PrefMap& entries, std::string& reason);
    bool Exec(const char* sql, std::string& reason);
    void CloseHandles();
    bool Prepare();
    bool Rollback();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
