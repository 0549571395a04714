// IconAni: makes an icon pulse, scaling it from its start size down to `minSize` and back once
// per `loopTime` on unscaled time, so it keeps pulsing while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "game/ui/UiCurve.h"

class IconAni : public engine::Behaviour {
public:
    float maxSize = 1.0f;
    float minSize = 0.92f;
    /// Seconds per pulse.
    float loopTime = 1.0f;
    float curTime = 0.0f;
    UiCurve ani;
    engine::Vector3 startSize;

    void Start() override;
    void Update() override;
};
