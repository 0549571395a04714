/*
 * Keeps the services alive in one locked list and ends them from the back. Keep appends, and
 * Shutdown empties the list before destroying anything.
 */
#include "game/core/GameServices.h"

#include <mutex>
#include <vector>

namespace {

struct Owned {
    std::mutex mutex;
    // A shared_ptr<void> remembers how to delete the original type, so the right destructor runs
    // although the type is erased here.
    std::vector<std::shared_ptr<void>> services;
};

Owned& Services() {
    // Built on first use, so adoption works even during another file's static initialization.
    static Owned owned;
    return owned;
}

}  // namespace

void GameServices::Keep(std::shared_ptr<void> service) {
    std::lock_guard lock(Services().mutex);
    Services().services.push_back(std::move(service));
}

void GameServices::Shutdown() {
    std::vector<std::shared_ptr<void>> ending;
    {
        std::lock_guard lock(Services().mutex);
        // Services adopted while the old ones end go into the now empty list and stay there until
        // another Shutdown.
        ending.swap(Services().services);
    }
    // Outside the lock: a service's destructor may reach other services.
    while (!ending.empty()) {
        // Popped one by one because clearing a vector does not promise newest first.
        ending.pop_back();
    }
}
