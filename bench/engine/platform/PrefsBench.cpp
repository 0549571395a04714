// Preference store costs: one Save() of 50 changed keys to the SQLite file (one durable
// transaction), and 1,000 SetInt calls that stay in memory.
#include <benchmark/benchmark.h>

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

void BM_SaveFiftyChangedKeys(benchmark::State& state) {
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
        if (!store.Save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveFiftyChangedKeys)->Unit(benchmark::kMicrosecond);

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
