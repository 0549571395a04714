// Runner, its graphics: the display check, the window and renderer, the launch frame and the
// start scene's models parsed meanwhile.
#include <filesystem>
#include <optional>
#include <string>

#include "app/LaunchLook.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/LaunchFrame.h"
#include "engine/render/ModelPrefetch.h"
#include "engine/render/Renderer.h"
#include "game/core/ObjectPoolList.h"

namespace app {

using engine::Log;

bool Runner::ChooseDisplay() {
    std::string why;
    if (engine::Window::DisplayAvailable(why)) {
        return true;
    }
    if (options_.window || options_.fullscreen) {
        Log::Error(
            "No display to open the game's window on ({}); run with --headless, or under "
            "xvfb-run",
            why);
        return false;
    }
    std::string length = options_.frames || options_.seconds ? "" : " for 10 s";
    Log::Info("No display found ({}): playing headless{} instead; --window insists on a window",
              why, length);
    notes_.push_back("no display: played headless");
    options_.headless = true;
    headlessChosen_ = true;
    return true;
}

void Runner::KeepOnlyLastFrame() {
    if (renderer_ && options_.headless && !options_.screenshot.empty()) {
        renderer_->RenderOnDemand(true);
    }
}

bool Runner::Draws() const {
    // A frame is drawn when someone looks at it: a window, or a screenshot of a headless run.
    return !options_.headless || !options_.screenshot.empty();
}

bool Runner::StartGraphics() {
    engine::WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    wo.offscreen = options_.headless;
    std::string error;
    window_ = engine::Window::Create(wo, error);
    if (!window_) {
        Log::Error("Cannot open the game's window: {}", error);
        return false;
    }
    timeline_.Mark("window and GL context");
    // Not sooner: a parse beside the driver's loading slows that down as much as it saves.
    PrefetchStartScene();
    engine::RendererOptions ro;
    ro.window = window_.get();
    // Programs linked on an earlier start are taken from here; a stale or damaged entry is
    // ignored and linked afresh.
    ro.shaderCacheDir =
        std::filesystem::path(engine::Application::dataDirectory()) / "shader_cache";
    // A scene's programs are made while the frame before its load (the loading overlay) shows.
    ro.prepareLoadedScenes = true;
    renderer_ = engine::InstallRenderer(*world_, ro);
    if (!renderer_) {
        Log::Error("Cannot start the renderer on {}", window_->glDescription());
        return false;
    }
    timeline_.Mark("renderer");
    ShowLaunchFrame();
    return true;
}

void Runner::PrefetchStartScene() {
    const std::optional<std::string> sceneFile = world_->scenes().SceneFile(StartSceneName());
    if (!sceneFile) {
        return;  // the load itself says why
    }
    // The traffic pool is loaded by name by the pool manager a spawner makes as it wakes.
    engine::ModelPrefetch::StartScene(
        *sceneFile, (std::filesystem::path(world_->assetsDir()) / "Resources").string(),
        {{"SpawnParent", std::string(ObjectPoolList::ResourcePath)}});
}

void Runner::ShowLaunchFrame() {
    if (!launch_ || !window_ || window_->offscreen()) {
        return;
    }
    if (launch_->Show(*window_, *world_)) {
        firstShownClock_ = std::chrono::steady_clock::now();
        firstShownSeconds_ = SecondsSince(start_);
        timeline_.Mark("launch frame");
    }
    launch_.reset();  // its texture goes while the context is current
}

}  // namespace app
