#include "services/adnet/AdWorker.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace adnet {
namespace {

// A task that blocks for longer than this (it should never wait for the main thread) would
// otherwise hang the frame loop; the frame goes on and the task finishes on its own.
constexpr auto kAdvanceLimit = std::chrono::seconds(5);

}  // namespace

AdWorker::AdWorker() : thread_([this] { Run(); }) {
    workerId_ = thread_.get_id();
}

AdWorker::~AdWorker() {
    Stop();
}

void AdWorker::Stop() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stop_) {
            return;
        }
        stop_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();  // stopped by one of its own tasks
        } else {
            thread_.join();
        }
    }
}

void AdWorker::Schedule(double dueTime, int minTicks, Task task) {
    std::lock_guard lock(mutex_);
    if (stop_ || !task) {
        return;
    }
    queue_.push_back(Entry{dueTime, ticks_ + std::max(minTicks, 1), nextSeq_++, std::move(task)});
}

void AdWorker::After(double delaySeconds, Task task) {
    double due;
    {
        std::lock_guard lock(mutex_);
        due = now_ + std::max(delaySeconds, 0.0);
    }
    Schedule(due, 1, std::move(task));
}

void AdWorker::Advance(double realtime) {
    std::unique_lock lock(mutex_);
    if (stop_) {
        return;
    }
    now_ = std::max(now_, realtime);
    ++ticks_;
    bool anyDue = std::any_of(queue_.begin(), queue_.end(),
                              [&](const Entry& e) { return e.tick <= ticks_ && e.due <= now_; });
    if (!anyDue) {
        return;  // most frames: nothing to fire, no hand-over to the client thread
    }
    std::uint64_t ticket = ++advanceRequested_;
    wake_.notify_one();
    if (!done_.wait_for(lock, kAdvanceLimit, [&] { return stop_ || advanceDone_ >= ticket; })) {
        engine::Log::Warning("AdWorker: a client task has not finished within {} s",
                             kAdvanceLimit.count());
    }
}

void AdWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || advanceDone_ < advanceRequested_; });
        if (stop_) {
            return;
        }
        std::uint64_t ticket = advanceRequested_;
        // Take every due task; tasks they schedule need a later advance (at least one tick),
        // so one pass finishes the advance.
        auto firstLater = std::stable_partition(queue_.begin(), queue_.end(), [&](const Entry& e) {
            return e.tick <= ticks_ && e.due <= now_;
        });
        std::vector<Entry> due(std::make_move_iterator(queue_.begin()),
                               std::make_move_iterator(firstLater));
        queue_.erase(queue_.begin(), firstLater);
        std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        lock.unlock();
        for (Entry& e : due) {
            e.task();
        }
        due.clear();  // captured state is released on this thread, outside the lock
        lock.lock();
        if (stop_) {
            return;
        }
        advanceDone_ = ticket;
        done_.notify_all();
    }
}

double AdWorker::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::int64_t AdWorker::Ticks() const {
    std::lock_guard lock(mutex_);
    return ticks_;
}

std::size_t AdWorker::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool AdWorker::IsWorkerThread() const {
    return std::this_thread::get_id() == workerId_;
}

}  // namespace adnet
