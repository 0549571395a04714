/*
 * Answers every read from a map in memory and tracks what must still reach the file. Setters and
 * deletes change values_ and note the key in changed_, or set clearAll_; Save turns those notes
 * into a PrefBatch for the PrefWriter and resets them. Open lays the pending changes over the
 * loaded file, and Close hands over the rest before ending the writer. One non-recursive mutex
 * guards all of this state, so methods that lock must not be called with it held.
 */
#include "engine/platform/PrefStore.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
    Close();
}

bool PrefStore::Open(const std::filesystem::path& file) {
    // Close locks the mutex itself, so it runs before the lock is taken. The file is also read
    // unlocked, and changes made meanwhile land in changed_ and are merged below.
    Close();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("PrefStore: cannot create the folder of {} ({}); preferences stay in memory",
                       file.string(), ec.message());
            return false;
        }
    }
    PrefMap loaded;
    std::unique_ptr<PrefFile> opened = PrefFile::Open(file, loaded);
    std::lock_guard lock(mutex_);
    if (!opened) {
        return false;
    }
    // What was set before the file was open is newer than the file; keep it and keep it pending.
    PrefMap merged = clearAll_ ? PrefMap{} : std::move(loaded);
    // With a=1 and c=3 in the file and a=5 set beforehand, the result is a=5, c=3. A changed key
    // missing from values_ was deleted, so it is removed from the loaded values too. changed_ and
    // clearAll_ stay as they are for the next Save.
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        if (it != values_.end()) {
            merged.insert_or_assign(key, it->second);
        } else {
            merged.erase(key);
        }
    }
    values_ = std::move(merged);
    writer_ = std::make_unique<PrefWriter>(std::move(opened));
    return true;
}

void PrefStore::Close() {
    // Without a writer this leaves the changes pending, so a later Open still picks them up.
    Save();
    std::unique_ptr<PrefWriter> writer;
    {
        std::lock_guard lock(mutex_);
        writer = std::move(writer_);
    }
    // Commits what is still queued and ends the thread, without holding up readers meanwhile.
    writer.reset();
}

bool PrefStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return writer_ != nullptr;
}

std::filesystem::path PrefStore::path() const {
    std::lock_guard lock(mutex_);
    return writer_ ? writer_->path() : std::filesystem::path();
}

void PrefStore::Put(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The comparison includes the type, so int 1 over float 1.0 is a change. An equal value is
        // not marked, which spares a needless write.
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (changed_.find(key) == changed_.end()) {
        changed_.emplace(key);
    }
}

void PrefStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // There is no conversion between types: GetInt on a key holding float 2.0 gives the default.
    const int* v = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const float* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    // Returns a copy, because a reference into the map could be invalidated once the lock is
    // released.
    return v != nullptr ? *v : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    // A key in changed_ but not in values_ is how Save recognises a deletion.
    if (changed_.find(key) == changed_.end()) {
        changed_.emplace(key);
    }
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // The clear covers earlier changes, so their keys are forgotten. A key set afterwards is noted
    // again and written after the clear.
    changed_.clear();
    clearAll_ = true;
}

bool PrefStore::Save() {
    std::lock_guard lock(mutex_);
    if (!writer_) {
        return true;
    }
    if (!clearAll_ && changed_.empty()) {
        return !writer_->failing();
    }
    // A copy of the changed values: the writer thread never touches the live map.
    PrefBatch batch;
    batch.clearAll = clearAll_;
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        // If a was set to 5 and b deleted, the batch holds a=5 and b=nullopt.
        batch.entries.emplace(
            key, it != values_.end() ? std::optional<PrefValue>(it->second) : std::nullopt);
    }
    changed_.clear();
    clearAll_ = false;
    // Read before Submit, so that the result tells of earlier commits and not of this batch.
    const bool wasFailing = writer_->failing();
    writer_->Submit(std::move(batch));
    return !wasFailing;
}

bool PrefStore::Flush() {
    // Held throughout so that a Close on another thread cannot end the writer under it; this
    // call is the one that waits for the disk by design.
    std::lock_guard lock(mutex_);
    // Changes not yet passed on by Save are not included; call Save first to have them written.
    return writer_ == nullptr || writer_->Flush();
}

bool PrefStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return clearAll_ || !changed_.empty();
}

std::uint64_t PrefStore::commitCount() const {
    std::lock_guard lock(mutex_);
    return writer_ ? writer_->commits() : 0;
}

}  // namespace engine
