// Self-promotion costs: parsing a 200-game catalogue, one weighted draw (seeded, and seeded
// afresh from the system's random source as the game does), and the frames of an open panel —
// its time per frame and its allocations, which must be none between two draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/selfads/SelfAdsXml.h"

namespace {

using BriskSDK::SelfAds::SelfAd;
using BriskSDK::SelfAds::SelfAdsMgr;
using BriskSDK::SelfAds::SelfAdsXml;

// Builds the catalogue text in memory, so its size follows from the argument alone. Names,
// packages, files and addresses carry the index, which keeps the entries distinct. Weights cycle
// through 1 to 7: game 0 gets 1, game 6 gets 7, game 7 gets 1 again. For 200 games that is 28 full
// cycles of 28 plus 1 + 2 + 3 + 4, a total weight of 794.
std::string Catalogue(int games) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GamesConfig>\n"
        "  <Version>7</Version>\n  <Games>\n";
    for (int i = 0; i < games; ++i) {
        const std::string n = std::to_string(i);
        xml += "    <Game>\n      <Name>Studio Game " + n +
               "</Name>\n"
               "      <Pacakge>com.lanerunnerstudio.game" +
               n +
               "</Pacakge>\n"
               "      <Icon>Game" +
               n +
               "_Icon.png</Icon>\n"
               "      <IconURL>https://cdn.example.com/selfads/Game" +
               n +
               "_Icon.png</IconURL>\n"
               "      <Image>Game" +
               n +
               "_Landscape.png</Image>\n"
               "      <ImageURL>https://cdn.example.com/selfads/Game" +
               n +
               "_Landscape.png</ImageURL>\n"
               "      <Weight>" +
               std::to_string(1 + i % 7) + "</Weight>\n    </Game>\n";
    }
    return xml + "  </Games>\n</GamesConfig>\n";
}

void BM_ParseCatalogue200(benchmark::State& state) {
    const std::string xml = Catalogue(200);
    int games = 0;
    for (auto _ : state) {
        // Starts from zero in each pass, so the check after the loop sees the count of the last
        // pass, not a sum over all of them.
        games = 0;
        // The version and the game list are read from the same text in two calls, and the reported
        // time covers both.
        benchmark::DoNotOptimize(SelfAdsXml::ReadVersion(xml).value);
        SelfAdsXml::ParseGames(xml, [&games](SelfAd ad) {
            benchmark::DoNotOptimize(ad.Weight);
            ++games;
        });
    }
    if (games != 200) {
        state.SkipWithError("the catalogue did not parse whole");
    }
    state.counters["bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ParseCatalogue200)->Unit(benchmark::kMicrosecond);

/// A world whose packaged catalogue lists 200 games; logging off (three lines per draw).
struct CatalogueWorld {
    // The world already exists here: its member initialiser runs before this body, although it is
    // declared further down.
    explicit CatalogueWorld(int games) {
        engine::Log::Enabled(false);
        BriskSDK::FireBaseMgr::Instance().FirebaseInitialized(true);
        BriskSDK::Analytics::Analytics::IsEnableAnalytics(false);
        // Stored under the manager's own catalogue path, before the manager is fetched below.
        world->resources().Add(typeid(engine::TextAsset), SelfAdsMgr::GameAdsXmlPath,
                               std::make_unique<engine::TextAsset>("SelfAds", Catalogue(games)));
        mgr = SelfAdsMgr::Instance();
    }
    ~CatalogueWorld() {
        // The world goes while logging is still off, so its teardown is as quiet as the run.
        world.reset();
        engine::Log::Enabled(true);
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    // Borrowed: nothing here frees it.
    SelfAdsMgr* mgr = nullptr;
};

void BM_WeightedDraw(benchmark::State& state) {
    CatalogueWorld w(200);
    const bool seeded = state.range(0) != 0;
    // Seeded once, ahead of the loop: with argument 1 the draws of a run continue one sequence
    // from seed 1 and do not restart it each time.
    SelfAdsMgr::SeedDraws(seeded ? std::optional<std::uint32_t>(1u) : std::nullopt);
    long long allocations = 0;
    for (auto _ : state) {
        // The count is taken on both sides of the draw alone, so allocations made elsewhere in the
        // loop stay out of the figure.
        const long long before = lrbench::Allocations();
        benchmark::DoNotOptimize(w.mgr->GetSelfAd());
        allocations += lrbench::Allocations() - before;
    }
    // The seed is static state that outlives this world; clearing it keeps the next benchmark from
    // inheriting it.
    SelfAdsMgr::SeedDraws(std::nullopt);
    state.SetLabel(seeded ? "one seeded generator" : "fresh generator per draw (system entropy)");
    state.counters["allocs_per_draw"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WeightedDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

/// The packaged catalogue and an open rewarded panel in a headless world with input and UI.
struct PanelWorld {
    PanelWorld() {
        engine::Log::Enabled(false);
        engine::Screen::SetSize(1280, 720);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        BriskSDK::FireBaseMgr::Instance().FirebaseInitialized(true);
        BriskSDK::Analytics::Analytics::IsEnableAnalytics(false);
        engine::InputOptions io;
        io.keyBindings = false;
        input = engine::InstallInput(*world, io);
        ui = engine::InstallUi(*world);
        // Set before the panel opens, so that its first draw already comes from the fixed seed.
        SelfAdsMgr::SeedDraws(3u);
        SelfAdsMgr::Instance()->ShowRewardSelfAds(
            nullptr, [] {}, 10.0f);
        world->RunFrames(3);  // fonts baked, geometry built
    }
    ~PanelWorld() {
        // The explicit order matters: left to themselves the members would be destroyed in reverse
        // declaration order, the world last. Here the world goes first, while the UI and input
        // systems installed on it still exist.
        world.reset();
        ui.reset();
        input.reset();
        SelfAdsMgr::SeedDraws(std::nullopt);
        engine::Log::Enabled(true);
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::unique_ptr<engine::InputManager> input;
    std::unique_ptr<engine::UiSystem> ui;
};

void BM_RewardPanelFrame(benchmark::State& state) {
    PanelWorld w;
    for (auto _ : state) {
        w.world->Frame();
    }
}
BENCHMARK(BM_RewardPanelFrame)->Unit(benchmark::kMicrosecond);

// 300 frames (5 s of real time) of an open panel: the count-down text and fill change every
// frame and the text five times, no new game is due.
void BM_RewardPanelAllocations(benchmark::State& state) {
    long long allocations = 0;
    for (auto _ : state) {
        // A new panel for each pass, so the 300 counted frames start at the same point of its
        // life. Building and destroying it falls inside the timed loop but outside the count, so
        // the counter is the figure to read, not the time.
        PanelWorld w;
        const long long before = lrbench::Allocations();
        w.world->RunFrames(300);
        allocations += lrbench::Allocations() - before;
    }
    // With the three fixed passes the divisor is 900 frames: 9 stray allocations would show as
    // 0.01.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / (300.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RewardPanelAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
