// PrefWriter: the preference store's background thread. Saves are handed to it and return at
// once; it commits them to the file in the order they were made, one durable transaction at a
// time. Saves that arrive while a commit is under way are merged into the next one, so a burst
// of saves costs one or two commits, and a commit starts as soon as the previous one ends: a
// save is on disk within about two commit times of being handed over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/PrefFile.h"

namespace engine {

class PrefWriter {
public:
    /// Starts the thread; it owns the file from now on.
    explicit PrefWriter(std::unique_ptr<PrefFile> file);
    /// Commits everything handed over (Flush), then ends the thread.
    ~PrefWriter();
    PrefWriter(const PrefWriter&) = delete;
    PrefWriter& operator=(const PrefWriter&) = delete;

    /// Queues the batch on top of what is waiting; never waits for the disk.
    void Submit(PrefBatch batch);
    /// Waits until everything handed over is committed. False when a commit failed (logged);
    /// the failed changes then wait, merged under newer ones, for the next Submit or Flush.
    bool Flush();
    /// Whether the last commit failed and its changes wait for a retry.
    bool failing() const;
    /// Transactions committed so far.
    std::uint64_t commits() const;

    const std::filesystem::path& path() const { return path_; }

private:
    void Run();

    const std::filesystem::path path_;
    std::unique_ptr<PrefFile> file_;  // used by the thread only
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the thread waits here for work
    std::condition_variable done_;  // Flush waits here for commits
    PrefBatch pending_;
    bool writing_ = false;
    bool holding_ = false;  // a commit failed: wait for the next Submit or Flush to retry
    bool stop_ = false;
    std::uint64_t started_ = 0;   // commits begun
    std::uint64_t failedAt_ = 0;  // the number of the last commit that failed
    std::uint64_t commits_ = 0;
    std::thread thread_;
};

}  // namespace engine
