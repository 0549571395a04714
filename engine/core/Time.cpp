/*
 * Forwards each call to the current world's TimeState, so a world must be current and nothing is
 * cached here.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& T() {
    return World::Current().time();
}
}  // namespace

float Time::time() {
    // Code inside a fixed step sees the fixed clock instead of the frame's.
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float Time::timeSinceLevelLoad() {
    // Subtracts in double before narrowing, which keeps small differences exact late in a long
    // run.
    return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::timeScale(float scale) {
    // A negative scale becomes 0: -0.5 pauses.
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
std::int64_t Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine
