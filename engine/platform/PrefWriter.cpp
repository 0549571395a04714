#include "engine/platform/PrefWriter.h"

#include <pthread.h>

#include <utility>

namespace engine {

PrefWriter::PrefWriter(std::unique_ptr<PrefFile> file)
    : path_(file->path()), file_(std::move(file)), thread_([this] { Run(); }) {}

PrefWriter::~PrefWriter() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefWriter::Submit(PrefBatch batch) {
    if (batch.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.Merge(std::move(batch));
        holding_ = false;
    }
    wake_.notify_one();
}

bool PrefWriter::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t since = started_;
    for (;;) {
        if (pending_.empty() && !writing_) {
            return true;
        }
        if (failedAt_ > since) {
            return false;  // a commit begun during this call failed
        }
        if (holding_ && !writing_) {
            holding_ = false;  // retry what failed before (or while) this call began
            wake_.notify_one();
        }
        done_.wait(lock);
    }
}

bool PrefWriter::failing() const {
    std::lock_guard lock(mutex_);
    return holding_;
}

std::uint64_t PrefWriter::commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

void PrefWriter::Run() {
    pthread_setname_np(pthread_self(), "lr-prefs");
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (!pending_.empty() && !holding_); });
        if (pending_.empty() || holding_) {
            break;  // stopping; whatever still fails to commit was logged
        }
        PrefBatch batch = std::exchange(pending_, PrefBatch{});
        writing_ = true;
        const std::uint64_t number = ++started_;
        lock.unlock();
        const bool ok = file_->Write(batch);
        if (ok) {
            batch = PrefBatch{};  // freed before taking the lock a Save() may be waiting for
        }
        lock.lock();
        writing_ = false;
        if (ok) {
            ++commits_;
        } else {
            // What came in meanwhile is newer than the failed batch.
            batch.Merge(std::exchange(pending_, PrefBatch{}));
            pending_ = std::move(batch);
            holding_ = true;
            failedAt_ = number;
        }
        done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace engine
