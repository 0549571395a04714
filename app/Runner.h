// Runner: starts the engine's subsystems in their fixed order, loads the first scene, runs the
// frame loop until the requested frames or seconds (or a quit), then writes the screenshot,
// shuts everything down in reverse order and writes the run report.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/StartupTimeline.h"

namespace engine {
class World;
class AudioSystem;
class Renderer;
class Window;
class InputManager;
class UiSystem;
class PhysicsWorld;
class LaunchFrame;
}  // namespace engine

namespace app {

class Runner {
public:
    explicit Runner(AppOptions options);
    ~Runner();

    /// Runs the whole application; returns the process exit code.
    int Run();

private:
    /// A run without --headless and without a display goes headless (one line says so), unless
    /// a window was insisted on; false then, with the message logged.
    bool ChooseDisplay();
    /// The scene a run starts with: --scene, else the first of the build list (empty if none).
    std::string StartSceneName();
    bool StartScene(std::string& error);
    void Loop();
    /// A screenshot run draws only the frame it keeps.
    void KeepOnlyLastFrame();
    /// What the report says about the run, gathered before the world goes.
    nlohmann::json ReportBody() const;
    /// True when no report was asked for or it was written.
    bool WriteReport(nlohmann::json report) const;
    void Unavailable(const std::string& what);
    /// The process-wide services, in their written order (ad client, cloud client, dispatcher,
    /// ad facade); the world's systems follow.
    void StartProcessServices();
    void Shutdown();
    /// Whether this run draws frames: a window, or a screenshot of a headless run.
    bool Draws() const;
    bool StartGraphics();
    /// The start scene's models are parsed on a thread of their own while the launch frame is
    /// drawn and the other systems start.
    void PrefetchStartScene();
    /// After the scene's first frame: the prefetched models it did not take are dropped.
    void DropUntakenModels();
    /// A windowed run shows the launch frame once the renderer is up: its first shown frame.
    void ShowLaunchFrame();

    AppOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<class QueueSystem> queue_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::LaunchFrame> launch_;  ///< until it is shown
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::vector<std::string> notes_;
    std::chrono::steady_clock::time_point start_;
    StartupTimeline timeline_;     ///< from start_ to the first shown frame
    bool headlessChosen_ = false;  ///< no display: the run went headless by itself
    long long framesRun_ = 0;
    double startupSeconds_ = 0.0;
    double picturesSeconds_ = 0.0;  ///< the last load's PrepareShownPictures
    /// When the first frame was handed over to the window (negative until then): the launch
    /// frame in a windowed run, else the scene's first drawn frame.
    double firstShownSeconds_ = -1.0;
    std::chrono::steady_clock::time_point firstShownClock_;
    /// When the scene's own first drawn frame was handed over (negative until then).
    double firstSceneFrameSeconds_ = -1.0;
    std::chrono::steady_clock::time_point firstSceneFrameClock_;
    /// Wall, main-thread and process CPU clocks, in seconds.
    struct Clocks {
        double wall = 0.0;
        double thread = 0.0;
        double process = 0.0;
        static Clocks Now();
    };
    Clocks steadyFrom_;  ///< after the first drawn frame
    Clocks steadyTo_;    ///< after the loop
    long long steadyFirstFrame_ = 0;
    int exitCode_ = 0;
};

}  // namespace app
