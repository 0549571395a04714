/*
 * Measures time from Start and splits it afresh each frame, so no rounding error builds up.
 */
#include "game/levels/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"

void Timer::Start() {
    starttime = engine::Time::time();
}

std::string Timer::Format(float elapsed) {
    // 83.456 s gives 1, 23 and 45, shown as "01 : 23 : 45"; minutes run on past 59.
    const int m = static_cast<int>(std::floor(elapsed / 60.0f));
    const int s = static_cast<int>(std::floor(std::fmod(elapsed, 60.0f)));
    const int f = static_cast<int>(std::floor(std::fmod(elapsed * 100.0f, 100.0f)));
    return fmt::format("{:02} : {:02} : {:02}", m, s, f);
}

void Timer::Update() {
    timecount = engine::Time::time() - starttime;
    // Same split as in Format, so the public numbers match the label.
    minutes = static_cast<int>(std::floor(timecount / 60.0f));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
    if (timerLabel) {
        timerLabel->text(Format(timecount));
    }
}
