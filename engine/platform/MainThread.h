// MainThread: the queue through which any thread hands work to the main thread.
// The frame loop drains it once per frame; actions run in posting order.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    using Action = std::function<void()>;

    /// Queues an action for the main thread's next drain; callable from any thread.
    static void Post(Action action);

    /// Runs every action posted before this call, in posting order, on the calling (main)
    /// thread. Actions posted while it runs wait for the next call. An action that throws is
    /// logged and the rest still run. Returns the number of actions run.
    static std::size_t RunPending();

    /// Records the calling thread as the main thread (the frame loop calls it once at start;
    /// the first RunPending records it too when nobody did).
    static void SetMainThread();
    static bool IsMainThread();

    /// Number of actions waiting (for diagnostics and tests).
    static std::size_t PendingCount();

    /// Drops every waiting action without running it (shutdown and test isolation).
    static void Clear();
};

}  // namespace engine
