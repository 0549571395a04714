// The SDK's start-up on the scripted network: wall time from InitSDK to the first banner
// request (the packaged configuration, the catalogue, the cloud check, the facade, the consent
// check against the packaged answer, the client's initialisation and the staggered first
// request). The stagger itself is simulated time: its frames run as fast as they can, so what
// is measured is the SDK's own work. A second figure is InitSDK's synchronous part alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/RegisterSdkAdsTypes.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/ConsentSettings.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/RegisterSdkCoreTypes.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"
#include "sdk/core/SdkGDPRConsentDialog.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/adnet/AdTypes.h"
#include "services/cloud/CloudClient.h"
#include "tests/support/adnet/FakeAdClient.h"

namespace {

// A cloud service that is not there: the check answers at once, nothing is fetched.
class NoCloud final : public cloud::CloudClient {
public:
    void CheckAndFixDependenciesAsync(DependencyCallback cb) override {
        engine::MainThread::Post(
            [cb = std::move(cb)] { cb(cloud::DependencyStatus::UnavailableOther); });
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetSessionTimeoutDuration(std::chrono::milliseconds) override {}
    void LogEvent(std::string_view) override {}
    void FetchAsync(std::chrono::seconds, FetchCallback) override {}
    void ActivateAsync(ActivateCallback) override {}
    std::string GetValue(std::string_view) const override { return {}; }
    cloud::ConfigInfo Info() const override { return {}; }
};

struct QueueDrain final : engine::EngineSystem {
    void BeginFrame() override { engine::MainThread::RunPending(); }
};

// One first start of the SDK in a fresh world, as on a new device.
struct Start {
    Start() {
        engine::PlayerPrefs::DeleteAll();
        BriskSDK::Config::SDKConfig::Reset();
        BriskSDK::Config::ConsentSettings::Install(std::nullopt);
        SdkGDPRConsentDialog::ResetCheck();
        BriskSDK::Analytics::Analytics::Reset();
        BriskSDK::FireBaseMgr::Reset(std::make_shared<NoCloud>());
        world = std::make_unique<engine::World>();
        world->AddSystem(&drain);
        client = std::make_shared<adnet::FakeAdClient>();
        adnet::AdClient::SetInstance(client);
        BriskSDK::Tools::MainThreadDispatcher::Instance();
        BriskSDK::Ad::AdMgr::Create(*world, client);
    }
    ~Start() {
        world->RemoveSystem(&drain);
        world.reset();
        adnet::AdClient::SetInstance(nullptr);
        BriskSDK::Tools::MainThreadDispatcher::Clear();
        engine::MainThread::Clear();
    }
    void InitSDK() {
        // The base configuration loads the first banner slot at start (the game's does not).
        BriskSDK::SDKMgr::Instance()->InitSDK(std::make_unique<SDKImp>(),
                                              std::make_shared<BriskSDK::Config::SDKConfig>());
    }
    bool BannerRequested() const {
        return client->LoadCount(std::string(adnet::TestAdUnits::Banner)) > 0;
    }

    QueueDrain drain;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<adnet::FakeAdClient> client;
};

struct Process {
    Process() {
        // Lines are written as in the game (the packaged configuration keeps the log on), but
        // not echoed to the terminal.
        engine::Log::EchoToStderr(false);
        engine::MainThread::SetMainThread();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "lr-bench-sdk-startup";
        std::filesystem::create_directories(data);
        engine::Application::Configure(std::filesystem::path(LR_SOURCE_DIR) / "assets", data);
        BriskSDK::RegisterSdkCoreTypes();
        BriskSDK::RegisterSdkAdsTypes();
    }
};

void BM_InitSDKToFirstBannerRequest(benchmark::State& state) {
    static Process process;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Start s;
            state.ResumeTiming();
            s.InitSDK();
            int n = 0;
            // The consent check reads its answer on the transfer thread: a few frames may
            // pass before it is in, then 1 s of simulated time before the banner request.
            while (!s.BannerRequested() && n < 100000) {
                s.world->Frame();
                ++n;
            }
            state.PauseTiming();
            if (!s.BannerRequested()) {
                state.SkipWithError("no banner request");
            }
            frames = n;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_InitSDKToFirstBannerRequest)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InitSDKCall(benchmark::State& state) {
    static Process process;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Start s;
            state.ResumeTiming();
            s.InitSDK();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitSDKCall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
