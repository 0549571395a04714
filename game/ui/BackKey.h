// BackKey: the phone's back button on the game's screens (a desktop's Escape; the engine hears
// both as Escape). Each press takes one step back from what is on screen: it closes a
// self-promotion panel, the quit dialog, a settings or pause window, leaves the level select or
// the garage, declines the offer to continue and then leaves a result screen, and on the menu
// asks whether to quit. Pausing and resuming a run stay with the key bindings, which press the
// pause and resume buttons for Escape; while one of those is on screen this key does nothing.
#pragma once

#include "engine/core/Component.h"

class BackKey : public engine::Behaviour {
public:
    void Update() override;

    /// One step back; false when nothing on screen took it.
    static bool GoBack();
};
