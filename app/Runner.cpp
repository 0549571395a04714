#include "app/Runner.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <time.h>

#include "app/AppIdentity.h"
#include "app/KeyboardHelp.h"
#include "app/LaunchLook.h"
#include "app/QueueSystem.h"
#include "app/ShownPictures.h"
#include "app/TypeRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/Window.h"
#include "engine/render/LaunchFrame.h"
#include "engine/render/ModelPrefetch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ObjectPoolList.h"
#include "game/driving/Autopilot.h"
#include "game/driving/GamePlay.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/SimulatedAdClient.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/HttpCloudClient.h"

namespace app {

using engine::Log;

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ClockSeconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

Runner::Clocks Runner::Clocks::Now() {
    return {ClockSeconds(CLOCK_MONOTONIC), ClockSeconds(CLOCK_THREAD_CPUTIME_ID),
            ClockSeconds(CLOCK_PROCESS_CPUTIME_ID)};
}

Runner::Runner(AppOptions options) : options_(std::move(options)) {}

Runner::~Runner() = default;

void Runner::Unavailable(const std::string& what) {
    Log::Warning("{}", what);
    notes_.push_back(what);
}

bool Runner::StartScene(std::string& error) {
    auto& scenes = world_->scenes();
    std::string name = options_.scene;
    if (name.empty()) {
        const auto& list = scenes.BuildList();
        if (list.empty()) {
            error = world_->assetsDir() + "/Scenes/BuildSettings.json lists no scene";
            return false;
        }
        name = list.front();
    }
    return scenes.LoadNow(name, error);
}

void Runner::Loop() {
    auto& t = world_->time();
    std::optional<int> frames = options_.frames;
    std::optional<double> seconds = options_.seconds;
    if (options_.headless && !frames && !seconds) {
        seconds = kDefaultHeadlessSeconds;
        if (!headlessChosen_) {  // that line already gave the length
            Log::Info("Headless run without --frames or --seconds: running 10 s");
        }
    }
    // On demand, the renderer draws only the frame asked for: the one the loop knows is its
    // last. The clock's step is learnt from the first frame (a simulated clock keeps it).
    const bool onDemand = renderer_ && renderer_->renderOnDemand();
    bool lastWasDrawn = false;
    double step = 0.0;
    const double startReal = t.realtime;
    for (;;) {
        if (engine::Application::QuitRequested()) {
            break;
        }
        if (frames && framesRun_ >= *frames) {
            break;
        }
        if (seconds && t.realtime - startReal >= *seconds - 1e-9) {
            break;
        }
        if (window_ && !window_->PollEvents()) {
            break;  // the player closed the window
        }
        bool last = (frames && framesRun_ + 1 >= *frames) ||
                    (seconds && step > 0.0 && t.realtime + step - startReal >= *seconds - 1e-9);
        if (onDemand && last) {
            renderer_->RequestFrame();
        }
        if (framesRun_ == 0) {
            startupSeconds_ = SecondsSince(start_);
        }
        double before = t.realtime;
        world_->Frame();
        if (firstSceneFrameSeconds_ < 0.0 && renderer_ && renderer_->framesRendered() > 0) {
            // The frame has been handed to the window (its swap returned) or flushed.
            firstSceneFrameClock_ = std::chrono::steady_clock::now();
            firstSceneFrameSeconds_ = SecondsSince(start_);
            if (firstShownSeconds_ < 0.0) {
                firstShownClock_ = firstSceneFrameClock_;
                firstShownSeconds_ = firstSceneFrameSeconds_;
            }
            // Split: the frame's scripts (every Start) and then its drawing up to the swap.
            timeline_.MarkSplit("first frame's updates", "first frame's drawing",
                                renderer_->stats().cpuMs / 1000.0);
            steadyFrom_ = Clocks::Now();
            steadyFirstFrame_ = framesRun_ + 1;
        }
        step = t.realtime - before;
        ++framesRun_;
        lastWasDrawn = last;
    }
    if (onDemand && !lastWasDrawn && framesRun_ > 0) {
        renderer_->Render();  // the run stopped early (a quit): keep where it stopped
    }
    steadyTo_ = Clocks::Now();
}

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

int Runner::Run() {
    start_ = std::chrono::steady_clock::now();
    timeline_.Start(start_);
    if (options_.verbose) {
        Log::MinLevel(engine::LogLevel::Debug);
    }
    if (!options_.headless && !ChooseDisplay()) {
        return 1;
    }
    timeline_.Mark("display check");
    engine::Random::InitState(options_.seed);
    // The self-promotion slots draw their games from the same seed, so a run's pictures repeat.
    BriskSDK::SelfAds::SelfAdsMgr::SeedDraws(
        static_cast<std::uint32_t>(options_.seed ^ (options_.seed >> 32)));
    RegisterAllTypes();

    engine::WorldOptions wo;
    wo.assetsDir = options_.assetsDir;
    wo.simulatedClock = options_.headless;
    world_ = std::make_unique<engine::World>(wo);
    if (!options_.headless) {
        // Its picture decodes while the services start and the window is made.
        launch_ = std::make_unique<engine::LaunchFrame>(
            GameLaunchLook(world_->assetsDir() + "/Resources", options_.width, options_.height));
    }

    // Platform services first: everything after them may read paths and preferences.
    engine::MainThread::SetMainThread();
    engine::Application::Configure(world_->assetsDir(), options_.dataDir);
    engine::Application::productName(std::string(kProductName));
    engine::Application::identifier(std::string(kPackageIdentifier));
    engine::PlayerPrefs::Open(engine::Application::preferencesPath());
    engine::Screen::SetSize(options_.width, options_.height);
    queue_ = std::make_unique<QueueSystem>();
    world_->AddSystem(queue_.get());
    timeline_.Mark("world and preferences");

    if (Draws()) {
        if (!StartGraphics()) {
            Shutdown();
            return 1;
        }
        KeepOnlyLastFrame();
    }
    // After the launch frame: nothing on it waits for them.
    StartProcessServices();
    timeline_.Mark("services");
    physics_ = engine::InstallPhysics(*world_);

    // Input and UI after the renderer: the UI draws through its overlay pass.
    input_ = engine::InstallInput(*world_);
    ui_ = engine::InstallUi(*world_);
    if (window_ && !options_.headless) {
        engine::InputManager* in = input_.get();
        window_->AddEventListener([in](const SDL_Event& e) { in->ProcessEvent(e); });
        input_->OpenAccelerometer();
        Log::Info("{}", KeyboardLine(input_->keyBindings()));
    }
    if (!options_.inputScript.empty() && !input_->PlayScript(options_.inputScript)) {
        Log::Error("Cannot play the input script {}", options_.inputScript);
        Shutdown();
        return 1;
    }

    engine::AudioOptions audio;
    audio.libraryLogs = options_.verbose;
    if (!options_.audioOut.empty()) {
        audio.output = engine::AudioOutput::WaveFile;
        audio.waveFile = options_.audioOut;
    } else if (options_.headless) {
        audio.output = engine::AudioOutput::None;
    }
    audio_ = engine::InstallAudio(*world_, audio);
    timeline_.Mark("physics, input, UI and audio");

    world_->scenes().AddLoadedListener([this](const engine::Scene& scene) {
        Log::Debug("Scene '{}' loaded (build index {}): {} objects", scene.name, scene.buildIndex,
                   world_->ObjectCount());
        if (renderer_) {
            const auto started = std::chrono::steady_clock::now();
            const int pictures = PrepareShownPictures();
            picturesSeconds_ = SecondsSince(started);
            Log::Debug("Scene '{}': {} pictures ready for its first frame", scene.name, pictures);
        }
    });
    std::string error;
    if (!StartScene(error)) {
        Log::Error("Cannot start: {}", error);
        Shutdown();
        return 1;
    }
    // Its preparation: the renderer's programs, then the pictures its first frame shows.
    timeline_.MarkSplit("scene load", "scene preparation",
                        world_->scenes().lastLoadTimes().systems + picturesSeconds_);
    if (options_.demo) {
        Autopilot::Attach();  // drives with the player's own controls whenever a run is on
    }
    Loop();
    if (!options_.screenshot.empty() && renderer_) {
        if (!renderer_->Screenshot(options_.screenshot)) {
            exitCode_ = 1;
        }
    }
    nlohmann::json report = ReportBody();
    Shutdown();
    if (!WriteReport(std::move(report))) {
        exitCode_ = 1;  // a run asked for a report it did not get is not a clean run
    }
    return exitCode_;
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
    std::string name = options_.scene;
    if (name.empty() && !world_->scenes().BuildList().empty()) {
        name = world_->scenes().BuildList().front();
    }
    if (!engine::files::IsPlainFileName(name) || name.find("..") != std::string::npos) {
        return;  // the load itself says why
    }
    const std::filesystem::path assets(world_->assetsDir());
    // The traffic pool is loaded by name by the pool manager a spawner makes as it wakes.
    engine::ModelPrefetch::StartScene((assets / "Scenes" / (name + ".json")).string(),
                                      (assets / "Resources").string(),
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

void Runner::StartProcessServices() {
    // The process-wide services, in this order (they end in the reverse order, in Shutdown):
    // 1. the advertising network client (the simulated network the game ships with);
    adnet::AdClient::SetInstance(adnet::SimulatedAdClient::FromFile(
        engine::Application::streamingAssetsPath() + "/adnetwork.json"));
    // 2. the cloud client (analytics and remote configuration);
    cloud::CloudClient::SetInstance(
        std::make_shared<cloud::HttpCloudClient>(cloud::CloudSettings::LoadDefault()));
    // 3. the SDK's dispatcher, which runs other threads' callbacks on the main thread;
    BriskSDK::Tools::MainThreadDispatcher::Instance();
    // 4. the ad facade, which hosts every ad routine and feeds the ad client the world's clock.
    BriskSDK::Ad::AdMgr::Create(*world_, adnet::AdClient::Instance());
    // The renderer (and a window's launch frame) comes before them, so that nothing waits
    // for them on screen; the world's other systems (physics, input, UI, audio) follow in Run.
}

void Runner::Shutdown() {
    // Reverse order of start-up. The world goes first: its objects (the facade and the
    // dispatcher among them) are destroyed while every system still exists, then each system
    // is told the world is ending, so the order in which the systems themselves go is free.
    launch_.reset();
    engine::ModelPrefetch::Stop();  // what the scene did not take
    world_.reset();
    audio_.reset();
    physics_.reset();
    ui_.reset();
    input_.reset();
    renderer_.reset();
    window_.reset();
    engine::Window::ReleaseDisplayProbe();  // a probe no window took over
    queue_.reset();
    // The cloud client's upload thread joins before the web worker goes; the ad client's
    // thread ends with it.
    BriskSDK::FireBaseMgr::Shutdown();
    cloud::CloudClient::SetInstance(nullptr);
    adnet::AdClient::SetInstance(nullptr);
    engine::WebRequest::Shutdown();
    engine::MainThread::Clear();
    engine::PlayerPrefs::Close();
}

nlohmann::json Runner::ReportBody() const {
    nlohmann::json r;
    r["frames"] = framesRun_;
    r["simulatedSeconds"] = world_->time().realtime;
    r["scaledSeconds"] = world_->time().time;
    r["startupSeconds"] = startupSeconds_;
    r["startup"] = timeline_.ToJson();
    if (firstShownSeconds_ >= 0.0) {
        r["firstFrameSeconds"] = firstShownSeconds_;
        // The same moment on the system's monotonic clock, so that whoever started the process
        // can measure from its own clock reading before the exec.
        r["firstFrameClock"] =
            std::chrono::duration<double>(firstShownClock_.time_since_epoch()).count();
    }
    if (firstSceneFrameSeconds_ >= 0.0) {
        // The scene's own first frame: later than the first shown one when a launch frame
        // showed before the scene loaded.
        r["firstSceneFrameSeconds"] = firstSceneFrameSeconds_;
        r["firstSceneFrameClock"] =
            std::chrono::duration<double>(firstSceneFrameClock_.time_since_epoch()).count();
    }
    // The frames after the first drawn one: their pace and what they cost the main thread and
    // the whole process (a software GL driver's threads included).
    if (steadyFirstFrame_ > 0 && framesRun_ > steadyFirstFrame_) {
        nlohmann::json& st = r["steady"];
        st["frames"] = framesRun_ - steadyFirstFrame_;
        st["wallSeconds"] = steadyTo_.wall - steadyFrom_.wall;
        st["mainThreadCpuSeconds"] = steadyTo_.thread - steadyFrom_.thread;
        st["processCpuSeconds"] = steadyTo_.process - steadyFrom_.process;
    }
    r["scene"] = world_->scenes().Active().name;
    r["seed"] = options_.seed;
    r["headless"] = options_.headless;
    r["framesRendered"] = renderer_ ? renderer_->framesRendered() : 0;
    if (renderer_ && renderer_->framesRendered() > 0) {
        const engine::RenderStats& drawn = renderer_->stats();
        r["lastFrame"] = {{"drawCalls", drawn.drawCalls},
                          {"objects", drawn.objects},
                          {"cameras", drawn.cameras},
                          {"triangles", drawn.triangles}};
    }
    r["notes"] = notes_;
    if (const GamePlay* play = GamePlay::Instance.get(); play && play->run.begun()) {
        r["run"] = play->run.ToJson();
    }
    return r;
}

bool Runner::WriteReport(nlohmann::json report) const {
    if (options_.report.empty()) {
        return true;
    }
    // Stamped last, after shutdown: the whole run, from start to exit.
    report["wallSeconds"] = SecondsSince(start_);
    std::filesystem::path p(options_.report);
    std::error_code ec;
    if (p.has_parent_path()) {
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    std::ofstream out(p);
    out << report.dump(2) << "\n";
    out.close();
    if (!out) {
        Log::Error("Cannot write the report to {}", options_.report);
        return false;
    }
    Log::Info("Report written to {}", options_.report);
    return true;
}

}  // namespace app
