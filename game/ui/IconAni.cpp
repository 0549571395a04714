/*
 * Scales an icon along a rise-and-fall curve, relative to the size it had at Start.
 */
#include "game/ui/IconAni.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void IconAni::Start() {
    ani = UiCurve::Through({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    startSize = transform()->localScale();
}

void IconAni::Update() {
    // With the default sizes, curve value 0 gives 1.0 and curve value 1 gives 1.0 - 0.08 = 0.92 of
    // the start size.
    transform()->localScale(startSize * (maxSize - (maxSize - minSize) * ani.Evaluate(curTime)));
    curTime += engine::Time::unscaledDeltaTime();
    if (curTime >= loopTime) {
        // Subtracting keeps the overshoot, so the pulse does not drift: 1.01 becomes 0.01, not 0.
        curTime -= loopTime;
    }
}
