// Runner: starts the engine's subsystems in their fixed order, loads the first scene, runs the
// frame loop until the requested frames or seconds (or a quit), then writes the screenshot and
// the run report and shuts everything down in reverse order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace engine {
class World;
class AudioSystem;
class Renderer;
class Window;
class InputManager;
class UiSystem;
class PhysicsWorld;
}  // namespace engine

namespace app {

class Runner {
public:
    explicit Runner(AppOptions options);
    ~Runner();

    /// Runs the whole application; returns the process exit code.
    int Run();

private:
    bool StartScene(std::string& error);
    void Loop();
    /// True when no report was asked for or it was written.
    bool WriteReport() const;
    void Unavailable(const std::string& what);
    /// The process-wide services, in their written order (ad client, cloud client, dispatcher,
    /// ad facade); the world's systems follow.
    void StartProcessServices();
    void Shutdown();
    bool StartGraphics();

    AppOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<class QueueSystem> queue_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::vector<std::string> notes_;
    long long framesRun_ = 0;
    double wallSeconds_ = 0.0;
    int exitCode_ = 0;
};

}  // namespace app
