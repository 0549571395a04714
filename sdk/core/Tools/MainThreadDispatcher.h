// MainThreadDispatcher: the SDK's hand-over point from any thread to the frame loop. Actions
// queued with executeInUpdate run on the main thread, in queue order, in the dispatcher's
// next Update; the "MainThreadExecuter" object that carries it survives scene loads.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace BriskSDK::Tools {

class MainThreadDispatcher : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view kObjectName = "MainThreadExecuter";

    /// The dispatcher: the one known, else one found in the loaded scenes, else a new
    /// "MainThreadExecuter" object kept across scene loads. Main thread only.
    static MainThreadDispatcher* Instance();

    /// Queues `action` for the next frame; callable from any thread (static, so that other
    /// threads never touch the scene to reach it). When no dispatcher exists yet, one is made
    /// on the main thread. An empty action throws std::invalid_argument("action").
    static void executeInUpdate(Action action);

    /// Number of actions waiting (diagnostics, tests).
    static std::size_t QueuedCount();
    /// Drops every waiting action (shutdown and test isolation).
    static void Clear();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static engine::Ref<MainThreadDispatcher> instance;
    /// Set while a dispatcher runs, so that executeInUpdate knows whether to ask for one.
    static std::atomic<bool> alive;
    static std::atomic<bool> creationAsked;

    static std::mutex queueLock;
    static std::vector<Action> actionQueuesUpdateFunc;
    static std::atomic<bool> noActionQueueToExecuteUpdateFunc;

    std::vector<Action> actionCopiedQueueUpdateFunc;
};

}  // namespace BriskSDK::Tools
