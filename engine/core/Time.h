// Time: the frame clock game code reads (scaled, unscaled and real time, the time scale and the
// fixed step). Headless runs use a simulated clock where each frame is exactly 1/60 s.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;  ///< scaled seconds since start
    double unscaledTime = 0.0;
    double realtime = 0.0;  ///< real seconds since start (simulated in headless runs)
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static view of the current world's clock.
class Time {
public:
    static float time();
    static float unscaledTime();
    static float fixedTime();
    /// The fixed step inside FixedUpdate, the frame's scaled delta elsewhere.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float timeScale();
    /// 0 stops scaled time, fixed steps and scaled waits; real-time waits go on.
    static void timeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace engine
