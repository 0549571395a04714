#include "app/Runner.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include <time.h>

#include "app/AppIdentity.h"
#include "app/KeyboardHelp.h"
#include "app/LaunchLook.h"
#include "app/QueueSystem.h"
#include "app/ShownPictures.h"
#include "app/TypeRegistration.h"
#include "engine/audio/AudioSystem.h"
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
#include "game/driving/Autopilot.h"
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

std::string Runner::StartSceneName() {
    if (!options_.scene.empty()) {
        return options_.scene;
    }
    const auto& list = world_->scenes().BuildList();
    return list.empty() ? std::string() : list.front();
}

bool Runner::StartScene(std::string& error) {
    const std::string name = StartSceneName();
    if (name.empty()) {
        error = world_->assetsDir() + "/Scenes/BuildSettings.json lists no scene";
        return false;
    }
    return world_->scenes().LoadNow(name, error);
}

void Runner::DropUntakenModels() {
    // What the start scene named but did not load by its first frame would only sit in memory;
    // a later load of it reads the file itself.
    if (const size_t left = engine::ModelPrefetch::pending(); left > 0) {
        Log::Debug("Model prefetch: {} parsed models the scene did not take", left);
    }
    engine::ModelPrefetch::Stop();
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
            DropUntakenModels();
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

}  // namespace app
