/*
 * Hands content from the caller to a background thread through one slot, pending_, which the mutex
 * guards together with writing_. Write fills the slot and wakes Run, which empties it and does the
 * disk work with the lock released. Flush returns once the slot is empty and no write is under
 * way.
 */
#include "services/cloud/StoreWriter.h"

#include <system_error>
#include <utility>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace cloud {

StoreWriter::StoreWriter(std::filesystem::path file) : file_(std::move(file)) {}

StoreWriter::~StoreWriter() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    // Whatever the thread had not taken yet (one atomic write of a small file).
    if (pending_) {
        WriteNow(*pending_);
    }
}

void StoreWriter::Write(std::string content) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(content);
        if (!thread_.joinable()) {
            thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
        }
    }
    wake_.notify_one();
}

void StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

void StoreWriter::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // After a stop request the wait still returns the predicate's value, so content already
    // pending is written before the loop ends.
    while (wake_.wait(lock, stop, [this] { return pending_.has_value(); })) {
        std::string content = std::move(*pending_);
        pending_.reset();
        // The slot is empty from here on, so this flag is what keeps Flush waiting until the write
        // is over.
        writing_ = true;
        lock.unlock();
        WriteNow(content);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
    // Stopped: the destructor writes what is left, so a flush waiting now may end.
    idle_.notify_all();
}

void StoreWriter::WriteNow(const std::string& content) const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (auto error = engine::files::WriteAtomically(file_, content)) {
        engine::Log::Error("Cloud: cannot store {} ({})", file_.filename().string(),
                           error->message);
    }
}

}  // namespace cloud
