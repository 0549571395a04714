// GameView: the driving screen's view. So far only the boost gauge's entry point exists; the
// gauge itself and the controls follow with the screen framework.
#pragma once

#include "engine/core/Component.h"

class GameView : public engine::Behaviour {
public:
    /// The boost gauge shows `f` seconds of reserve (not available yet: logged once).
    void UpdateImgFull(float f);

private:
    bool reported_ = false;
};
