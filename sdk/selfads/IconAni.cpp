#include "sdk/selfads/IconAni.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace BriskSDK::SelfAds {

float IconAni::Curve(float t) {
    // Half a sine wave: 0 at both ends, 1 in the middle, flat at the top.
    if (t <= 0.0f || t >= 1.0f) {
        return 0.0f;
    }
    return std::sin(t * 3.14159265f);
}

void IconAni::Start() {
    startSize = transform()->localScale();
}

void IconAni::Update() {
    const float s =
        maxSize - (maxSize - minSize) * Curve(loopTime > 0.0f ? curTime / loopTime : 0.0f);
    transform()->localScale(startSize * s);
    curTime += engine::Time::unscaledDeltaTime();
    if (loopTime > 0.0f && curTime >= loopTime) {
        curTime -= loopTime;
    }
}

}  // namespace BriskSDK::SelfAds
