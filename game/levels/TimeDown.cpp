/*
 * Counts its own minutes and seconds down each frame, separately from the manager's time limit,
 * and reports the end once.
 */
#include "game/levels/TimeDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/ParkingReward.h"

void TimeDown::Update() {
    Step(engine::Time::deltaTime());
}

void TimeDown::Step(float dt) {
    if (failed_) {
        return;
    }
    // A roll to the next minute writes no text; the following tick shows the new time.
    const CountdownStep step = StepCountdown(minutes, seconds, dt);
    if (_text && step == CountdownStep::Ticked) {
        _text->text(PlainClock(minutes, seconds));
    } else if (_text && step == CountdownStep::RanOut) {
        _text->text("0:00");
    }
    if (minutes <= 0.0f && seconds <= 0.0f) {
        failed_ = true;  // the manager fails once; the display stays at its last text
        // The manager has to sit on this same object; without one the clock just stops.
        if (auto* manager = GetComponent<ParkingManager>()) {
            manager->TimeFailed();
        }
    }
}
