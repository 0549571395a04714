// Preference store costs: what Save() costs the calling (main) thread now that a background
// writer commits, what one durable commit costs when waited for (Save + Flush, the old
// synchronous save), a game's burst of saves and how many commits it turns into, and 1,000
// SetInt calls that stay in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"

namespace {

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
        keys.push_back("INT_KEY_" + std::to_string(i));
    }
    return keys;
}

class BenchDir {
public:
    BenchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "lr-prefs-bench-XXXXXX";
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : ".";
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

// Save() + Flush(): the whole durable commit of 50 changed keys, waited for.
void BM_SaveFiftyChangedKeysAndWait(benchmark::State& state) {
    engine::Log::EchoToStderr(false);
    BenchDir dir;
    engine::PrefStore store;
    if (!store.Open(dir.path_ / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::vector<std::string> keys = Keys(50);
    int generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++generation;
        for (const std::string& key : keys) {
            store.SetInt(key, generation);
        }
        state.ResumeTiming();
        store.Save();
        if (!store.Flush()) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveFiftyChangedKeysAndWait)->Unit(benchmark::kMicrosecond);

// Save() alone, as game code calls it (coins, score, purchases): `range(0)` changed keys, one of
// them a 200-character string; the writer commits behind it. Wall time of the call only.
void BM_SaveOnTheCallingThread(benchmark::State& state) {
    engine::Log::EchoToStderr(false);
    BenchDir dir;
    engine::PrefStore store;
    if (!store.Open(dir.path_ / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int generation = 0;
    long long saves = 0;
    double longest = 0;
    long long over50 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++generation;
        for (const std::string& key : keys) {
            store.SetInt(key, generation);
        }
        store.SetString("STR_PROFILE", std::string(200, static_cast<char>('a' + generation % 26)));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        store.Save();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        longest = std::max(longest, us);
        over50 += us > 50.0 ? 1 : 0;
        ++saves;
    }
    store.Flush();
    state.counters["longestUs"] = longest;
    state.counters["over50Us"] = static_cast<double>(over50);
    state.counters["saves"] = static_cast<double>(saves);
    state.counters["commits"] = static_cast<double>(store.commitCount());
}
BENCHMARK(BM_SaveOnTheCallingThread)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ThousandSetIntWithoutSave(benchmark::State& state) {
    engine::PrefStore store;
    const std::vector<std::string> keys = Keys(50);
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < 1000; ++i) {
            store.SetInt(keys[static_cast<std::size_t>(i) % keys.size()], generation + i);
        }
    }
    benchmark::DoNotOptimize(store.GetInt(keys[0]));
}
BENCHMARK(BM_ThousandSetIntWithoutSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
