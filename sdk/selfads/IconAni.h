// IconAni: makes a self-promotion icon pulse — its scale swings from maxSize down to minSize and
// back once every loopTime seconds of unscaled time, so it keeps pulsing while the game is
// paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace BriskSDK::SelfAds {

class IconAni final : public engine::Behaviour {
public:
    float maxSize = 1.0f;
    float minSize = 0.92f;
    float loopTime = 1.0f;
    float curTime = 0.0f;
    engine::Vector3 startSize = engine::Vector3::one();

    void Start() override;
    void Update() override;

    /// The curve through (0, 0), (0.5, 1), (1, 0): a smooth rise and fall over one loop.
    static float Curve(float t);
};

}  // namespace BriskSDK::SelfAds
