/*
 * Cuts the start into back-to-back phases: each mark measures from the one before, so the phases
 * add up to the time since Start.
 */
#include "app/StartupTimeline.h"

#include <algorithm>

namespace app {

void StartupTimeline::Mark(std::string name) {
    const Clock::time_point now = Clock::now();
    phases_.push_back({std::move(name), std::chrono::duration<double>(now - last_).count()});
    last_ = now;
}

void StartupTimeline::MarkSplit(std::string name, std::string tailName, double tailSeconds) {
    Mark(std::move(name));
    Phase& whole = phases_.back();
    const double tail = std::clamp(tailSeconds, 0.0, whole.seconds);
    // Clamped above: a 2 s phase with a 3 s tail becomes 0 s and 2 s. `whole` must not be used
    // after push_back, which may move the phases.
    whole.seconds -= tail;
    phases_.push_back({std::move(tailName), tail});
}

nlohmann::json StartupTimeline::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Phase& p : phases_) {
        list.push_back({{"phase", p.name}, {"seconds", p.seconds}});
    }
    return list;
}

}  // namespace app
