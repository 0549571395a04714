// GameInfoView: the driving information display's view (score, speed, gear). It keeps the values
// it was last given; the texts that show them follow with the screen framework.
#pragma once

#include "engine/core/Component.h"

class GameInfoView : public engine::Behaviour {
public:
    void Score(int value) { score_ = value; }
    int Score() const { return score_; }
    /// Speed in km/h.
    void CurrentSpeed(float value) { speed_ = value; }
    float CurrentSpeed() const { return speed_; }
    /// Gear, 0-based.
    void Gear(int value) { gear_ = value; }
    int Gear() const { return gear_; }

private:
    int score_ = 0;
    float speed_ = 0.0f;
    int gear_ = 0;
};
