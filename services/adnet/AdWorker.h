// AdWorker: the client's own thread. Work is scheduled for a due real time and runs on that
// thread once the main thread's published clock has reached it; Advance returns only after the
// due work ran, so callbacks reach the SDK at the same frame in every run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adnet {

class AdWorker {
public:
    using Task = std::function<void()>;

    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    /// Runs `task` on the client thread at the first Advance whose clock is at least `dueTime`
    /// and that is at least `minTicks` (>= 1) advances from now. Tasks that come due together
    /// run in scheduling order. Callable from any thread, also from a running task.
    void Schedule(double dueTime, int minTicks, Task task);
    /// The same, `delaySeconds` after the last published clock.
    void After(double delaySeconds, Task task);

    /// Main thread: publishes the clock and waits until every task due by it has run.
    void Advance(double realtime);

    /// The last published clock and the number of advances so far.
    double Now() const;
    std::int64_t Ticks() const;
    std::size_t PendingCount() const;
    /// True on the client thread (for checks and tests).
    bool IsWorkerThread() const;

    /// Drops every pending task and joins the thread; later scheduling is ignored. The worker
    /// must not be destroyed by one of its own tasks.
    void Stop();

private:
    struct Entry {
        double due;
        std::int64_t tick;
        std::uint64_t seq;
        Task task;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  ///< the worker waits for an advance or a stop
    std::condition_variable done_;  ///< the main thread waits for the advance to finish
    std::vector<Entry> queue_;      ///< short: one entry per pending ad event
    double now_ = 0.0;
    std::int64_t ticks_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t advanceRequested_ = 0;
    std::uint64_t advanceDone_ = 0;
    bool stop_ = false;
    std::thread thread_;
    std::thread::id workerId_;
};

}  // namespace adnet
