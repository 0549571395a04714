// The full driving HUD (driving screen with all three control sets bound, information display)
// on a 1280x720 screen without a GPU: one frame of layout, events and draw list while speed,
// gear and boost change every frame, and with the score changing too (which replays the
// overtake effect). Reports µs per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"

namespace {

using engine::GameObject;

struct Hud {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::InputManager> input;
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::AudioSystem> audio;
    GameViewPresenter* game = nullptr;
    GameInfoViewPresenter* info = nullptr;
    int frame = 0;

    Hud() {
        engine::Log::EchoToStderr(false);
        engine::Screen::SetSize(1280, 720);
        engine::RegisterUiTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        RegisterGameTypes();
        world = std::make_unique<engine::World>();
        engine::InputOptions io;
        io.keyBindings = false;
        input = engine::InstallInput(*world, io);
        ui = engine::InstallUi(*world);
        audio = engine::InstallAudio(*world, {engine::AudioOutput::None});
        GameServices::Adopt(std::make_unique<PlayerManager>());
        GameServices::Adopt(std::make_unique<GameMgr>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1280, 720});
        scaler->screenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        for (const char* path : {"UI/Screens/GameInfoView", "UI/Screens/GameView"}) {
            world->Instantiate(*world->resources().Load<GameObject>(path), canvas->transform());
        }
        world->RunFrames(2);
        game = GameViewPresenter::Instance.get();
        info = GameInfoViewPresenter::Instance.get();
        // Every digit and buffer size once, so the measured frames meet nothing new.
        for (int i = 0; i < 20000; ++i) {
            Step(true);
        }
    }
    ~Hud() {
        world->Clear();
        audio.reset();
        ui.reset();
        input.reset();
        world.reset();
        GameServices::Shutdown();
    }

    /// New numbers on the HUD, then one frame.
    void Step(bool score) {
        ++frame;
        info->UpdateCurrentSpeed(28.0f + static_cast<float>(frame % 600) * 0.37f);
        info->UpdateGear(frame / 30 % 5);
        game->UpdateFull(10.0f - static_cast<float>(frame % 500) * 0.02f);
        if (score) {
            info->UpdateScore(frame * 5 % 100000);
        }
        world->Frame();
    }
};

void RunHud(benchmark::State& state, bool score) {
    Hud hud;
    const long long before = lrbench::Allocations();
    for (auto _ : state) {
        hud.Step(score);
    }
    // The time column is the time per frame.
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(lrbench::Allocations() - before) / frames;
}

void BM_HudFrameSpeedGearBoost(benchmark::State& state) {
    RunHud(state, false);
}
BENCHMARK(BM_HudFrameSpeedGearBoost)->Unit(benchmark::kMicrosecond);

void BM_HudFrameWithScore(benchmark::State& state) {
    RunHud(state, true);
}
BENCHMARK(BM_HudFrameWithScore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
