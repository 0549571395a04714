// TimeDown: a stand-alone time-limit display beside a ParkingManager ("m:s", no leading zeros);
// at 0:00 it fails the mission through the manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TimeDown : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;
    float seconds = 59.0f;
    float minutes = 0.0f;

    void Update() override;
    /// One frame of `dt` seconds.
    void Step(float dt);

private:
    bool failed_ = false;
};
