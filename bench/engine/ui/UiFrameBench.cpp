// UI frame cost for a driving HUD of 40 widgets (layout, events and draw-list submission), the
// allocations of a steady frame, which must be none, and the same HUD over the render
// benchmark's scene, a whole rendered frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/engine/render/BenchScene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

RectTransform* Place(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta(size);
    rt->anchoredPosition(pos);
    return rt;
}

/// The driving screen in the current world: pedals, arrows, camera buttons, gauges and
/// read-outs — 40 graphics. Returns the speed read-out.
Text* BuildHud() {
    GameObject* canvas = GameObject::Create("GameView");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({800, 480});

    // 12 buttons with a label each: 24 graphics.
    const char* buttons[] = {"btnThrottleG",   "btnBrakeG",       "btnFull",
                             "btnSteerLeft",   "btnSteerRight",   "btnHorn",
                             "btnPause",       "btnRetry",        "btnToggleReversing",
                             "btnNextCamLeft", "btnNextCamRight", "btnNextCamBack"};
    int i = 0;
    for (const char* name : buttons) {
        RectTransform* rt = Place(
            canvas, name, {0, 0},
            {60.0f + 60.0f * static_cast<float>(i % 6), 60.0f + 70.0f * static_cast<float>(i / 6)},
            {56, 56});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Button>();
        RectTransform* label = Place(rt->gameObject(), "txt", {0.5f, 0.5f}, {0, 0}, {56, 20});
        auto* t = label->gameObject()->AddComponent<Text>();
        t->text(std::string(name).substr(3, 5));
        t->fontSize(12);
        t->alignment(TextAnchor::MiddleCenter);
        t->raycastTarget(false);
        ++i;
    }
    // 5 camera markers, a boost gauge (radial fill) and the broken-glass overlay: 7 images.
    for (int m = 0; m < 5; ++m) {
        Place(canvas, "imgNextCam" + std::to_string(m), {1, 1},
              {-30.0f - 40.0f * static_cast<float>(m), -30}, {30, 30})
            ->gameObject()
            ->AddComponent<Image>();
    }
    auto* gauge = Place(canvas, "imgFull", {1, 0}, {-80, 200}, {120, 120})
                      ->gameObject()
                      ->AddComponent<Image>();
    gauge->type(ImageType::Filled);
    gauge->fillMethod(FillMethod::Radial360);
    gauge->fillAmount(0.4f);
    auto* broken = Place(canvas, "Broken", {0.5f, 0.5f}, {0, 0}, {800, 480})
                       ->gameObject()
                       ->AddComponent<Image>();
    broken->raycastTarget(false);
    broken->color({1, 1, 1, 0.5f});
    // 9 read-outs: score, speed, gear, mission and the information texts.
    const char* texts[] = {"txtScore",       "txtPassScore", "txtCurrentSpeed",
                           "txtCurrentGear", "txtMisson",    "txtCoins",
                           "txtBest",        "txtTime",      "txtDistance"};
    int k = 0;
    for (const char* name : texts) {
        auto* t =
            Place(canvas, name, {0, 1}, {120, -30.0f - 30.0f * static_cast<float>(k)}, {200, 28})
                ->gameObject()
                ->AddComponent<Text>();
        t->text(k == 4 ? "MISSION 3" : "12345");
        t->fontSize(22);
        ++k;
    }
    return GameObject::Find("GameView/txtCurrentSpeed")->GetComponent<Text>();
}

/// The HUD alone in a world of its own (no renderer).
struct Hud {
    std::unique_ptr<World> world;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<UiSystem> ui;
    Text* speed = nullptr;

    Hud() {
        Log::EchoToStderr(false);
        Screen::SetSize(1280, 720);
        world = std::make_unique<World>();
        InputOptions io;
        io.keyBindings = false;
        input = InstallInput(*world, io);
        ui = InstallUi(*world);
        speed = BuildHud();
        world->RunFrames(3);  // fonts baked, geometry built
    }
    ~Hud() {
        ui.reset();
        input.reset();
        world.reset();
    }
};

void BM_HudFrameSteady(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        hud.world->Frame();
    }
    state.counters["graphics"] = static_cast<double>(hud.ui->entries().size());
    state.counters["quads"] = static_cast<double>(hud.ui->drawList().quadCount());
}
BENCHMARK(BM_HudFrameSteady)->Unit(benchmark::kMicrosecond);

/// The same HUD with the speed read-out changing every frame, as it does while driving.
void BM_HudFrameSpeedChanging(benchmark::State& state) {
    Hud hud;
    char text[16];
    int kmh = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d", 28 + (kmh++ % 150));
        hud.speed->text(text);
        hud.world->Frame();
    }
}
BENCHMARK(BM_HudFrameSpeedChanging)->Unit(benchmark::kMicrosecond);

void BM_HudSteadyAllocations(benchmark::State& state) {
    Hud hud;
    long long allocations = 0;
    for (auto _ : state) {
        long long before = lrbench::Allocations();
        hud.world->RunFrames(1000);
        allocations += lrbench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudSteadyAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole frame of the render benchmark's scene (200 lit objects, the mirror's camera) with
// this HUD as its UI overlay, drawn at 1280x720: heap allocations over 600 frames, counted
// around the whole frame (update, UI, both camera passes, the overlay). Arg 1: the speed
// read-out changes every frame, as while driving.
void BM_RenderedFrameWithHudAllocations(benchmark::State& state) {
    if (!lrbench::SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Log::EchoToStderr(false);
    Screen::SetSize(1280, 720);
    lrbench::BenchScene scene;
    InputOptions io;
    io.keyBindings = false;
    auto input = InstallInput(*scene.world, io);
    auto ui = InstallUi(*scene.world);
    Text* speed = BuildHud();
    char text[16];
    int kmh = 0;
    auto frame = [&] {
        if (state.range(0)) {
            std::snprintf(text, sizeof text, "%d", 28 + (kmh++ % 150));
            speed->text(text);
        }
        scene.world->Frame();
    };
    for (int i = 0; i < 160; ++i) {
        frame();  // every read-out value drawn once: its glyphs baked
    }
    long long allocations = 0;
    long long bytes = 0;
    for (auto _ : state) {
        long long a0 = lrbench::Allocations();
        long long b0 = lrbench::AllocatedBytes();
        for (int i = 0; i < 600; ++i) {
            frame();
        }
        allocations += lrbench::Allocations() - a0;
        bytes += lrbench::AllocatedBytes() - b0;
    }
    const double frames = 600.0 * static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["bytesPerFrame"] = static_cast<double>(bytes) / frames;
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
    ui.reset();
    input.reset();
}
BENCHMARK(BM_RenderedFrameWithHudAllocations)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
