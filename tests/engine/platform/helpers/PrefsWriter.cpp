// lr_prefs_writer FILE: saves a numbered generation of preferences in a loop, a game's pace of
// a save every few hundred microseconds, and reports on stdout each generation whose Save()
// has returned, with the CLOCK_MONOTONIC time (ns) it returned at. The crash test kills it at
// random moments.
#include <time.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"

namespace {

// Long enough to spread one save over several database pages.
std::string Payload(int generation) {
    return std::string(6000, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    engine::PrefStore store;
    if (!store.Open(argv[1])) {
        return 3;
    }
    int generation = store.GetInt("generation");
    for (int round = 0; round < 100'000; ++round) {
        ++generation;
        store.SetInt("generation", generation);
        for (int k = 0; k < 5; ++k) {
            store.SetInt("int" + std::to_string(k), generation * 10 + k);
        }
        store.SetFloat("float", static_cast<float>(generation) * 0.5f);
        store.SetString("text", Payload(generation));
        if (generation % 3 == 0) {
            store.DeleteKey("sometimes");
        } else {
            store.SetInt("sometimes", generation);
        }
        if (!store.Save()) {
            return 4;
        }
        const std::string line =
            std::to_string(generation) + " " + std::to_string(MonotonicNs()) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
            return 5;
        }
        usleep(300);
    }
    return 0;
}
