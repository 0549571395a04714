/*
 * Loads a preference store from an SQLite database and writes batches of changes back to it. Open
 * runs TryOpen, which checks that the file is a sound store before reading its rows; if it is not,
 * the file is moved out of the way and TryOpen runs once more on a fresh one. A successful open
 * leaves two prepared statements on the connection, and Write reuses them inside one transaction
 * per batch. PrefBatch::Merge folds a later batch into an earlier one so that both can be written
 * together.
 */
#include "engine/platform/PrefFile.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Marks a database as ours, so that another program's SQLite file is never taken for a store.
constexpr int kApplicationId = 0x4C525046;  // "LRPF"

// These numbers are stored in the kind column, so changing one would make existing files load
// wrongly.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool IsCorruption(int code) {
    // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff gives 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Runs a statement that yields one value in its first row and returns it as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement, so it is copied before sqlite3_finalize frees it.
            // A NULL value becomes an empty string, as does a result without rows.
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    std::string candidate = base;
    std::error_code ec;
    // Two files set aside within the same second would share a name, so the later ones get "-1",
    // "-2" and so on.
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = fmt::format("{}-{}", base, n);
    }
    return candidate;
}

// Moves the store and its write-ahead log out of the way; the shared-memory index is rebuilt
// by SQLite and is simply removed. A stale log must never meet a fresh database file.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        // When the rename fails the file is deleted instead, because its name must be free for the
        // new database. An empty aside then tells that no copy was kept.
        std::filesystem::remove(file, ec);
        if (ec) {
            return false;
        }
        aside.clear();
    }
    std::filesystem::path wal = file;
    wal += "-wal";
    if (std::filesystem::exists(wal, ec)) {
        std::filesystem::path walAside = aside.empty() ? std::filesystem::path() : aside;
        walAside += "-wal";
        std::filesystem::rename(wal, walAside, ec);
        if (ec || aside.empty()) {
            std::filesystem::remove(wal, ec);
        }
    }
    std::filesystem::path shm = file;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    return true;
}

}  // namespace

PrefFile::PrefFile(std::filesystem::path file) : path_(std::move(file)) {}

PrefFile::~PrefFile() {
    CloseHandles();
}

void PrefFile::CloseHandles() {
    // Statements go before the connection they belong to. Finalizing null does nothing, and the
    // pointers are reset, so this can run after a half-finished open and again from the
    // destructor.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::unique_ptr<PrefFile> PrefFile::Open(const std::filesystem::path& file, PrefMap& entries) {
    std::unique_ptr<PrefFile> store(new PrefFile(file));
    std::string reason;
    Outcome outcome = store->TryOpen(entries, reason);
    if (outcome == Outcome::NotAStore) {
        // The connection must be closed before its file is renamed, and TryOpen would otherwise
        // overwrite the open handles.
        store->CloseHandles();
        entries.clear();
        std::filesystem::path aside;
        if (!MoveAside(file, aside)) {
            Log::Error("PrefStore: {} is unreadable ({}) and cannot be moved aside; using memory",
                       file.string(), reason);
            return nullptr;
        }
        Log::Error("PrefStore: {} is corrupt or not a preference store ({}); moved aside to {}",
                   file.string(), reason, aside.string());
        // The last attempt: if this one also reports NotAStore, the check below treats it like any
        // other failure.
        outcome = store->TryOpen(entries, reason);
    }
    if (outcome != Outcome::Opened) {
        Log::Error("PrefStore: cannot open {} ({}); preferences stay in memory", file.string(),
                   reason);
        return nullptr;
    }
    return store;
}

PrefFile::Outcome PrefFile::TryOpen(PrefMap& entries, std::string& reason) {
    // SQLITE_OPEN_NOMUTEX turns off the connection's own locking, so two threads must not use one
    // PrefFile at the same time. On failure SQLite usually still returns a handle, which
    // CloseHandles releases.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The message describes the connection's latest error, so this must be called before another
    // SQLite call replaces it. The handle is null only when SQLite could not allocate it.
    auto fail = [&](int code) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsCorruption(code) ? Outcome::NotAStore : Outcome::Failed;
    };
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    // Another instance of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);

    std::string tables;
    std::string appId;
    // SQLite reads the file lazily, so a file that is no database is usually noticed by this first
    // query and not by the open call.
    if ((rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK ||
        (rc = QueryText(db_, "PRAGMA application_id", appId)) != SQLITE_OK) {
        return fail(rc);
    }
    if (tables != "0" && appId != std::to_string(kApplicationId)) {
        reason = "a database of another program";
        return Outcome::NotAStore;
    }
    std::string mode;
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
        return fail(rc);
    }
    // SQLite reports the mode it ended up with and not an error when WAL is unavailable. The store
    // works in other modes too, so this only warns.
    if (mode != "wal") {
        Log::Warning("PrefStore: {} runs in journal mode '{}' instead of WAL", path_.string(),
                     mode);
    }
    if (tables == "0") {
        // The id and the table are committed together: a table without the id would be refused at
        // the next open. IF NOT EXISTS covers another process creating the table after the count
        // above. The value column has no declared type, so SQLite keeps each value in the type it
        // was bound with, which the loading loop checks.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value);"
            "COMMIT;";
        if (!Exec(create.c_str(), reason)) {
            Exec("ROLLBACK", reason);
            return Outcome::Failed;
        }
    }
    // FULL makes every committed save survive a power cut, not only a killed process.
    if (!Exec("PRAGMA synchronous=FULL", reason)) {
        return Outcome::Failed;
    }
    std::string check;
    if ((rc = QueryText(db_, "PRAGMA quick_check", check)) != SQLITE_OK) {
        return fail(rc);
    }
    // A sound database gives the single row "ok", so reading just the first row is enough to tell
    // the two cases apart.
    if (check != "ok") {
        reason = "integrity check: " + check;
        return Outcome::NotAStore;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        // SQLITE_ERROR here means the table or a column is absent: the file has our id but not our
        // layout, so it is set aside like a corrupt one.
        return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? Outcome::NotAStore
                                                               : Outcome::Failed;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // Taking the length from SQLite keeps keys that contain a zero byte whole.
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // An integer beyond the int range is not truncated: 3000000000 exceeds INT_MAX
            // (2147483647), falls through and is counted as skipped. Skipped rows stay in the
            // file.
            if (v >= INT_MIN && v <= INT_MAX) {
                entries.insert_or_assign(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            entries.insert_or_assign(std::move(key),
                                     static_cast<float>(sqlite3_column_double(select, 2)));
            continue;
        } else if (kind == kFloat && type == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            entries.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == kString && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            entries.insert_or_assign(
                std::move(key),
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            continue;
        }
        ++skipped;
    }
    sqlite3_finalize(select);
    // The loop also ends on a read error. The rows read so far are then dropped, so that part of a
    // store is never taken for all of it.
    if (rc != SQLITE_DONE) {
        entries.clear();
        return fail(rc);
    }
    if (skipped > 0) {
        Log::Warning("PrefStore: {} entries of {} had an unknown shape and were ignored", skipped,
                     path_.string());
    }
    if (!Prepare()) {
        reason = sqlite3_errmsg(db_);
        return Outcome::Failed;
    }
    return Outcome::Opened;
}

bool PrefFile::Prepare() {
    // If the second statement fails to prepare, the first stays in upsert_ and CloseHandles frees
    // it.
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?,?,?)",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT,
                              &erase_, nullptr) == SQLITE_OK;
}

bool PrefFile::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        reason = message != nullptr ? message : sqlite3_errstr(rc);
    }
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null.
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool PrefFile::Rollback() {
    std::string ignored;
    // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is then on
    // again, and a ROLLBACK would fail for want of a transaction.
    return sqlite3_get_autocommit(db_) != 0 || Exec("ROLLBACK", ignored);
}

void PrefBatch::Merge(PrefBatch&& newer) {
    if (newer.clearAll) {
        *this = std::move(newer);
        return;
    }
    for (auto& [key, value] : newer.entries) {
        // A clearAll already set here stays set. An older {clear, a=1} with a newer {a deleted,
        // b=2} gives {clear, a deleted, b=2}.
        entries.insert_or_assign(key, std::move(value));
    }
}

bool PrefFile::Write(const PrefBatch& batch) {
    std::string reason;
    // IMMEDIATE takes the write lock now, so waiting for another process happens before any change
    // is made.
    if (!Exec("BEGIN IMMEDIATE", reason)) {
        Log::Error("PrefStore: cannot save {} ({})", path_.string(), reason);
        return false;
    }
    // The clear must precede the entries, or it would delete the values this batch has just
    // written.
    bool ok = !batch.clearAll || Exec("DELETE FROM prefs", reason);
    for (auto it = batch.entries.begin(); ok && it != batch.entries.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<PrefValue>& value = it->second;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        // The key is parameter 1 in both statements. SQLITE_STATIC means SQLite keeps only the
        // pointer, which holds because the batch outlives the step and the bindings are cleared
        // below.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(stmt, 2, kFloat);
                // Widening a float to double is exact, so a number comes back unchanged when it is
                // loaded.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, kString);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            reason = sqlite3_errmsg(db_);
            ok = false;
        }
        // Reset makes the statement ready for the next key, after a failure too; the error text is
        // taken first because later calls may replace it.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok && Exec("COMMIT", reason)) {
        return true;
    }
    // A failed COMMIT can leave the transaction open, and the next Write could not begin until it
    // is ended.
    Rollback();
    Log::Error("PrefStore: cannot save {} ({}); changes stay in memory", path_.string(), reason);
    return false;
}

}  // namespace engine
