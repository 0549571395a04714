// Ad units over the client thread: a banner request's whole round trip (new view, load, the
// client thread's answer, the main-thread hand-over, the state handler), and the cost the ad
// subsystem adds to a frame when nothing is due.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MainThread.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "tests/support/adnet/FakeAdClient.h"

namespace {

using BriskSDK::Ad::AdState;

// A world with the dispatcher, the facade and the scripted client; reports are dropped.
struct AdWorld {
    AdWorld() {
        engine::Log::Enabled(false);
        engine::MainThread::SetMainThread();
        BriskSDK::FireBaseMgr::Instance().FirebaseInitialized(true);
        BriskSDK::Analytics::Analytics::IsEnableAnalytics(false);
        client = std::make_shared<adnet::FakeAdClient>();
        adnet::AdClient::SetInstance(client);
        BriskSDK::Tools::MainThreadDispatcher::Instance();
        BriskSDK::Ad::AdMgr::Create(*world, client);
    }
    ~AdWorld() {
        world.reset();
        adnet::AdClient::SetInstance(nullptr);
        BriskSDK::Tools::MainThreadDispatcher::Clear();
        engine::Log::Enabled(true);
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<adnet::FakeAdClient> client;
};

void BM_BannerRequestRoundTrip(benchmark::State& state) {
    AdWorld w;
    BriskSDK::Ad::Banner unit(0, "bench", false, adnet::AdSize::Banner, adnet::AdPosition::Bottom);
    int loaded = 0;
    auto handler = [&](AdState s, BriskSDK::Ad::IAd*) { loaded += s == AdState::OnAdLoaded; };
    for (auto _ : state) {
        unit.RequestAd(handler);
        w.world->Frame();
    }
    if (loaded != static_cast<int>(state.iterations())) {
        state.SkipWithError("a request was not answered in the next frame");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BannerRequestRoundTrip);

void BM_FrameWithIdleUnits(benchmark::State& state) {
    AdWorld w;
    std::vector<std::unique_ptr<BriskSDK::Ad::Interstitial>> units;
    for (int i = 0; i < 12; ++i) {
        units.push_back(std::make_unique<BriskSDK::Ad::Interstitial>(i, "idle", false));
        units.back()->RequestAd([](AdState, BriskSDK::Ad::IAd*) {});
    }
    w.world->RunFrames(2);
    for (auto _ : state) {
        w.world->Frame();
    }
}
BENCHMARK(BM_FrameWithIdleUnits);

void BM_FrameWithoutAds(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        world.Frame();
    }
}
BENCHMARK(BM_FrameWithoutAds);

}  // namespace
BENCHMARK_MAIN();
