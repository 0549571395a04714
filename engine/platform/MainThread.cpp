/*
 * Keeps one process-wide queue of callbacks that any thread may add to and one thread drains. Post
 * appends under a mutex; RunPending takes the whole queue in one swap and runs it with the mutex
 * free. The same mutex guards the recorded main thread id, which decides who may drain.
 */
#include "engine/platform/MainThread.h"

#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<MainThread::Action> pending;
    std::optional<std::thread::id> mainId;
};

// Never destroyed: worker threads may still post while static destructors run at exit.
QueueState& State() {
    static QueueState* state = new QueueState();
    return *state;
}

}  // namespace

void MainThread::Post(Action action) {
    // An empty function would throw std::bad_function_call when run, so it never enters the queue.
    if (!action) {
        return;
    }
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(action));
}

std::size_t MainThread::RunPending() {
    QueueState& s = State();
    std::vector<Action> batch;
    {
        std::lock_guard lock(s.mutex);
        if (!s.mainId) {
            s.mainId = std::this_thread::get_id();
        } else if (*s.mainId != std::this_thread::get_id()) {
            Log::Error("MainThread: RunPending called off the main thread; nothing run");
            return 0;
        }
        // The batch is fixed before anything runs, and the lock ends here so that an action can
        // call Post without deadlock. If A and B are queued and A posts C, this call returns 2 and
        // C waits.
        batch.swap(s.pending);
    }
    for (Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("MainThread: a posted action threw: {}", e.what());
        } catch (...) {
            Log::Error("MainThread: a posted action threw a non-standard exception");
        }
    }
    return batch.size();
}

void MainThread::SetMainThread() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.mainId && *s.mainId == std::this_thread::get_id();
}

std::size_t MainThread::PendingCount() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

void MainThread::Clear() {
    // Declared outside the locked scope so that captured objects are destroyed after the mutex is
    // released; their destructors may then call Post.
    std::vector<Action> dropped;
    {
        QueueState& s = State();
        std::lock_guard lock(s.mutex);
        dropped.swap(s.pending);
    }
}

}  // namespace engine
