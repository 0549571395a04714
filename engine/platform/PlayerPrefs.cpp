#include "engine/platform/PlayerPrefs.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

PrefStore& PlayerPrefs::Store() {
    static PrefStore* store = new PrefStore();
    return *store;
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        // The log must outlive the save at exit: touch it first so that it is constructed
        // before the handler is registered and so destroyed after it runs.
        Log::Enabled();
        std::atexit([] { PlayerPrefs::Close(); });
    });
    return Store().Open(file);
}

void PlayerPrefs::Close() {
    Store().Close();
}

}  // namespace engine
