// Runner, its report: what a run says about itself, written at the end.
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/driving/GamePlay.h"

namespace app {

using engine::Log;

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
