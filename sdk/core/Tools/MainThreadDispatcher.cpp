/*
 * Carries actions from any thread to the main thread's Update. executeInUpdate appends to a locked
 * queue and, if no dispatcher is alive, asks the engine's main-thread queue to make one. Update
 * swaps the whole queue out under the lock and runs the batch after releasing it. OnEnable and
 * OnDisable keep `instance` and `alive` in step with the component.
 */
#include "sdk/core/Tools/MainThreadDispatcher.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MainThread.h"

namespace BriskSDK::Tools {

engine::Ref<MainThreadDispatcher> MainThreadDispatcher::instance;
// Tells a queuing thread whether a dispatcher is there without it touching `instance`.
std::atomic<bool> MainThreadDispatcher::alive{false};
std::atomic<bool> MainThreadDispatcher::creationAsked{false};
std::mutex MainThreadDispatcher::queueLock;
std::vector<MainThreadDispatcher::Action> MainThreadDispatcher::actionQueuesUpdateFunc;
std::atomic<bool> MainThreadDispatcher::noActionQueueToExecuteUpdateFunc{true};

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = instance.get()) {
        return d;
    }
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    MainThreadDispatcher* found = nullptr;
    // Takes over a dispatcher already in the world before making one; assets are skipped because
    // they are not live scene objects.
    world.ForEachObject([&found](engine::GameObject& go) {
        if (found == nullptr && !go.isAsset()) {
            found = go.GetComponent<MainThreadDispatcher>();
        }
    });
    if (found == nullptr) {
        engine::GameObject* go =
            world.CreateGameObject(std::string(kObjectName), world.ActiveSceneHandle());
        found = go->AddComponent<MainThreadDispatcher>();
        engine::Object::DontDestroyOnLoad(go);
    }
    instance = found;
    return found;
}

void MainThreadDispatcher::executeInUpdate(Action action) {
    if (!action) {
        throw std::invalid_argument("action");
    }
    {
        std::lock_guard lock(queueLock);
        actionQueuesUpdateFunc.push_back(std::move(action));
        // Set under the same lock as the push. Otherwise Update could empty the queue in between
        // and the flag would no longer match it.
        noActionQueueToExecuteUpdateFunc.store(false, std::memory_order_release);
    }
    // The exchange returns the old value, so of several threads asking at once just the first
    // posts a request.
    if (!alive.load(std::memory_order_acquire) && !creationAsked.exchange(true)) {
        // Made through the engine's queue, so that only the main thread touches the scene.
        engine::MainThread::Post([] {
            // Cleared before the attempt: if Instance finds no world and returns null, the actions
            // stay queued and a later call can ask again.
            creationAsked.store(false);
            Instance();
        });
    }
}

std::size_t MainThreadDispatcher::QueuedCount() {
    std::lock_guard lock(queueLock);
    return actionQueuesUpdateFunc.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(queueLock);
    // A batch that Update has already swapped out is not affected.
    actionQueuesUpdateFunc.clear();
    noActionQueueToExecuteUpdateFunc.store(true, std::memory_order_release);
    creationAsked.store(false);
}

void MainThreadDispatcher::OnEnable() {
    if (!instance) {
        instance = this;
    }
    alive.store(true, std::memory_order_release);
    creationAsked.store(false);
}

void MainThreadDispatcher::Update() {
    // Read without the lock: an action queued just after this read waits one more frame.
    if (noActionQueueToExecuteUpdateFunc.load(std::memory_order_acquire)) {
        return;
    }
    actionCopiedQueueUpdateFunc.clear();
    {
        std::lock_guard lock(queueLock);
        // The copy was just cleared, so the swap leaves the shared queue empty. Running the batch
        // outside the lock lets an action call executeInUpdate without deadlock; what it adds goes
        // into the next batch.
        actionCopiedQueueUpdateFunc.swap(actionQueuesUpdateFunc);
        noActionQueueToExecuteUpdateFunc.store(true, std::memory_order_release);
    }
    for (Action& action : actionCopiedQueueUpdateFunc) {
        if (!action) {
            continue;
        }
        // One failing action must not take the rest of the batch with it.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("BriskSDK: a queued action failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("BriskSDK: a queued action failed");
        }
    }
    actionCopiedQueueUpdateFunc.clear();
}

void MainThreadDispatcher::OnDisable() {
    // Another dispatcher being disabled must not unregister the current one.
    if (instance.get() == this) {
        instance.reset();
        alive.store(false, std::memory_order_release);
    }
}

}  // namespace BriskSDK::Tools
