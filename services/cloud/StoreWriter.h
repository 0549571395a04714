// StoreWriter: keeps one small file up to date from a thread of its own, so that whoever
// changes the content (the main thread) never waits for the disk's flush. Only the newest
// content matters: one handed in while an older one still waits replaces it. Each write is
// atomic (FileIO); the destructor writes what is still waiting, so nothing handed in is lost.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace cloud {

class StoreWriter {
public:
    explicit StoreWriter(std::filesystem::path file);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Queues `content` as the file's next state and returns at once.
    void Write(std::string content);
    /// Waits until everything handed in so far is written (or failed, logged).
    void Flush();

    const std::filesystem::path& file() const { return file_; }

private:
    void Run(std::stop_token stop);
    void WriteNow(const std::string& content) const;

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    std::jthread thread_;  ///< started at the first write; last, so it goes first
};

}  // namespace cloud
