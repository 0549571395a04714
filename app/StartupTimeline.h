// StartupTimeline: where a start's time goes, phase by phase (display check, window and GL
// context, scene load, preparation, first frame), measured on the monotonic clock from the
// runner's start, for the run report's "startup" list.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace app {

/// Seconds on the monotonic clock since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    /// Phases are measured from here on.
    void Start(Clock::time_point at) { last_ = at; }
    /// Ends the running phase now under `name`; the next phase starts now.
    void Mark(std::string name);
    /// Ends the running phase under `name` and splits it: its last `tailSeconds` become the
    /// phase `tailName` (a part measured inside, such as a scene's preparation in its load).
    void MarkSplit(std::string name, std::string tailName, double tailSeconds);

    struct Phase {
        std::string name;
        double seconds = 0.0;
    };
    const std::vector<Phase>& phases() const { return phases_; }
    /// [{"phase": name, "seconds": s}, ...] in the order they ran.
    nlohmann::json ToJson() const;

private:
    Clock::time_point last_{};
    std::vector<Phase> phases_;
};

}  // namespace app
