/*
 * Keeps the process-wide client in one mutex-guarded slot and posts main-thread work to the
 * engine's queue. Callers share ownership, so a replaced client lives until its last holder lets
 * go.
 */
#include "services/adnet/AdClient.h"

#include <mutex>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "services/adnet/SimulatedAdClient.h"

namespace adnet {
namespace {

struct InstanceSlot {
    std::mutex mutex;
    std::shared_ptr<AdClient> client;
};

InstanceSlot& Slot() {
    static InstanceSlot slot;
    return slot;
}

}  // namespace

void AdClient::ExecuteOnMainThread(std::function<void()> action) {
    // An empty function is dropped here; calling it later would throw.
    if (action) {
        engine::MainThread::Post(std::move(action));
    }
}

std::shared_ptr<AdClient> AdClient::Instance() {
    InstanceSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    // Tested and made under one lock, so threads racing on first use share one client.
    if (!s.client) {
        s.client = SimulatedAdClient::FromFile(engine::Application::streamingAssetsPath() +
                                               "/adnetwork.json");
    }
    return s.client;
}

void AdClient::SetInstance(std::shared_ptr<AdClient> client) {
    std::shared_ptr<AdClient> old;
    {
        InstanceSlot& s = Slot();
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.client, std::move(client));
    }
    // The old client (and its thread) goes outside the lock.
}

}  // namespace adnet
