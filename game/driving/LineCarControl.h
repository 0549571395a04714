// LineCarControl: the player's vehicle controller on the endless road. So far it carries only
// what the run flow reads and writes (RunCar) and its speed; steering, gears, needles and
// collisions follow with the vehicle itself.
#pragma once

#include "game/core/RunCar.h"

class LineCarControl : public RunCar {
public:
    /// Forward speed in m/s.
    float speed = 0.0f;

    /// Speed in km/h.
    float CurrentSpeed() const override;
};
