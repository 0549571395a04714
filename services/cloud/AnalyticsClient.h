// AnalyticsClient: the cloud client's event analytics. Every event is appended to the durable
// local queue at once; with a collector configured an uploader thread sends the queue in
// batches by HTTP POST, and a batch leaves the queue only once the collector acknowledged it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "services/cloud/CloudSettings.h"
#include "services/cloud/EventQueue.h"

namespace engine {
class WebRequest;
}

namespace cloud {

class AnalyticsClient {
public:
    /// Opens the queue in `settings.ResolvedDataDir()`; starts the uploader when a collector
    /// address is configured.
    explicit AnalyticsClient(const CloudSettings& settings);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    /// Events logged while collection is off are dropped.
    void SetCollectionEnabled(bool enabled);
    bool CollectionEnabled() const;
    /// A pause longer than this between two events starts a new session.
    void SetSessionTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds SessionTimeout() const;

    /// Records one event by name. Callable from any thread.
    void LogEvent(std::string_view name);

    /// Sends what is queued now, ignoring the back-off. True when the queue is empty before
    /// `limit` passes; false at once when an attempt fails. Without a collector: whether the
    /// queue is empty (it never is once an event was logged).
    bool Flush(std::chrono::milliseconds limit);

    std::uint64_t PendingBytes() const { return queue_.PendingBytes(); }
    const EventQueue& queue() const { return queue_; }
    bool uploading() const { return uploader_.joinable(); }

    /// The longest event name kept, in bytes; longer names are cut before the character that
    /// would cross it.
    static constexpr std::size_t kMaxNameBytes = 256;

private:
    using SteadyClock = std::chrono::steady_clock;

    void Run(std::stop_token stop);
    bool Send(const EventQueue::Batch& batch);

    const CloudSettings settings_;
    EventQueue queue_;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable attempted_;
    bool collectionEnabled_ = true;
    std::chrono::milliseconds sessionTimeout_{30 * 60 * 1000};
    std::int64_t sessionId_ = 0;
    SteadyClock::time_point lastEvent_{};
    std::uint64_t sequence_ = 0;
    std::string idPrefix_;

    // Uploader state, guarded by mutex_.
    bool kick_ = false;
    std::size_t newEvents_ = 0;
    std::uint64_t attemptsStarted_ = 0;
    /// Which attempt (by start count) ended last, and how: a Flush heeds only the failures of
    /// attempts that started after it was asked, not of one already on its way.
    std::uint64_t lastAttemptStarted_ = 0;
    bool lastAttemptOk_ = true;
    std::chrono::milliseconds backoff_{0};
    SteadyClock::time_point nextAttempt_{};
    std::shared_ptr<engine::WebRequest> inflight_;
    bool stopping_ = false;

    std::jthread uploader_;  ///< last: stopped and joined before the rest goes
};

}  // namespace cloud
