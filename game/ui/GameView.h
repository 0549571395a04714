// GameView: the driving screen's view. So far it keeps the boost reserve its gauge was last
// given; the gauge itself and the controls follow with the screen framework.
#pragma once

#include "engine/core/Component.h"

class GameView : public engine::Behaviour {
public:
    /// The boost gauge shows `f` seconds of reserve.
    void UpdateImgFull(float f) { fuel_ = f; }
    float ShownFuel() const { return fuel_; }

private:
    float fuel_ = 0.0f;
};
