// SDK core benchmarks: the cost of one composite report (time and heap allocations per call)
// and the dispatcher's throughput with four threads queueing at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/cloud/CloudClient.h"

namespace {

std::atomic<std::size_t> gAllocations{0};

}  // namespace

// Counts every heap allocation of the process, for the allocations-per-call figure. (GCC takes
// the replaced pair for a mismatch once both are visible in one file.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using BriskSDK::Analytics::Analytics;
using BriskSDK::Tools::MainThreadDispatcher;

// A client that takes everything and does nothing: the benchmarks measure the SDK's own path.
class NullCloudClient final : public cloud::CloudClient {
public:
    void CheckAndFixDependenciesAsync(DependencyCallback) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetSessionTimeoutDuration(std::chrono::milliseconds) override {}
    void LogEvent(std::string_view) override {}
    void FetchAsync(std::chrono::seconds, FetchCallback) override {}
    void ActivateAsync(ActivateCallback) override {}
    std::string GetValue(std::string_view) const override { return {}; }
    cloud::ConfigInfo Info() const override { return {}; }
};

struct SdkSetup {
    SdkSetup() {
        engine::Log::EchoToStderr(false);
        BriskSDK::FireBaseMgr::Reset(std::make_shared<NullCloudClient>());
        BriskSDK::FireBaseMgr::Instance().FirebaseInitialized(true);
        dispatcher = MainThreadDispatcher::Instance();
    }
    ~SdkSetup() { MainThreadDispatcher::Clear(); }
    engine::World world;
    MainThreadDispatcher* dispatcher = nullptr;
};

// AD, Banner, RequestAd, Id_0, placement with cut points 2 and 3: three names per call, each
// queued for delivery. The queue is emptied every 256 calls, inside the timing, so that the
// figure includes freeing what a report queued.
void BM_AnalyticsEventFiveSegmentsTwoCuts(benchmark::State& state) {
    SdkSetup sdk;
    const std::string id = "Id_0";
    const std::string placement = "GameOverInterstitial";
    std::size_t calls = 0;
    const std::size_t before = gAllocations.load();
    for (auto _ : state) {
        Analytics::Event(
            {BriskSDK::EventType::AD, "Banner", BriskSDK::AdState::RequestAd, id, placement},
            {2, 3});
        if ((++calls & 255u) == 0) {
            MainThreadDispatcher::Clear();
        }
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_AnalyticsEventFiveSegmentsTwoCuts);

// Four threads queue 10,000 actions each while the main thread runs the dispatcher's frame
// step until all 40,000 have run.
void BM_DispatcherThroughputFourThreads(benchmark::State& state) {
    SdkSetup sdk;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 10'000;
    std::atomic<int> ran{0};
    for (auto _ : state) {
        ran.store(0);
        std::vector<std::thread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&ran] {
                for (int i = 0; i < kPerThread; ++i) {
                    MainThreadDispatcher::executeInUpdate(
                        [&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
                }
            });
        }
        while (ran.load(std::memory_order_relaxed) < kThreads * kPerThread) {
            sdk.dispatcher->Update();
        }
        for (std::thread& t : posters) {
            t.join();
        }
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}
BENCHMARK(BM_DispatcherThroughputFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
