// GameInfoView: the driving information display's view (score, speed, gear). So far its
// properties only say once that the display is not available yet.
#pragma once

#include "engine/core/Component.h"

class GameInfoView : public engine::Behaviour {
public:
    void Score(int value);
    /// Speed in km/h.
    void CurrentSpeed(float value);
    /// Gear, 0-based.
    void Gear(int value);

private:
    void Report();
    bool reported_ = false;
};
