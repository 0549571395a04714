// RunRecord: the figures of one run on the endless road, kept for the run report: distance,
// top speed, cars overtaken, crashes and when the first one came. Score and coins are the game
// manager's; the report reads them from there.
#pragma once

#include <nlohmann/json.hpp>

class RunRecord {
public:
    /// The run starts now, with the car at `z` (m) and the clock at `time` (s).
    void Begin(float z, float time);
    /// Once per frame: where the car is, how fast it goes (km/h), whether the run has ended.
    void Observe(float z, float kmh, bool over, float time);
    /// The player went past a traffic car.
    void Overtook() { ++overtaken_; }

    bool begun() const { return begun_; }
    float distance() const { return distance_; }
    float topSpeed() const { return topSpeed_; }
    int overtaken() const { return overtaken_; }
    int crashes() const { return crashes_; }
    bool ended() const { return over_; }
    /// Seconds from the start of the run to its first crash; negative before one.
    float crashTime() const { return crashTime_; }

    /// The report's "run" object, with the game manager's score and coins and the best score.
    nlohmann::json ToJson() const;

private:
    bool begun_ = false;
    float startZ_ = 0.0f;
    float startTime_ = 0.0f;
    float distance_ = 0.0f;
    float topSpeed_ = 0.0f;
    int overtaken_ = 0;
    int crashes_ = 0;
    bool over_ = false;
    float crashTime_ = -1.0f;
};
