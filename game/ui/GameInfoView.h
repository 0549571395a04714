// GameInfoView: the driving information display: score (replaying the overtake effect of
// "txtPassScore" at each change), speed in whole km/h, gear counted from 1, and a dial needle
// for the speed where the scene has one ("imgSpeedPointer").
#pragma once

#include "game/ui/ViewMono.h"

class GameInfoViewPresenter;

class GameInfoView : public ViewMono<GameInfoViewPresenter> {
public:
    /// Top of the speed dial's scale and its sweep, as the dial is drawn.
    static constexpr float kDialTopSpeed = 240.0f;
    static constexpr float kDialSweepDegrees = 270.0f;

    /// "txtScore" = value; the effect on "txtPassScore" plays again.
    void Score(int value);
    /// "txtCurrentSpeed" = the speed in km/h truncated towards zero.
    void CurrentSpeed(float value);
    /// "txtCurrentGear" = value + 1 (the car counts gears from 0).
    void Gear(int value);
};
