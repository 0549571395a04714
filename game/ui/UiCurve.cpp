/*
 * Evaluates a keyed curve by folding the time into the keys' range and blending the segment that
 * holds it. Keys must stand in ascending time, because the first and last give the range and the
 * scan stops at the first key not before t.
 */
#include "game/ui/UiCurve.h"

#include <cmath>

UiCurve UiCurve::Through(std::initializer_list<UiCurveKey> points, Wrap wrap) {
    UiCurve c;
    c.keys.assign(points.begin(), points.end());
    c.wrap = wrap;
    return c;
}

namespace {

/// Maps t into [start, end] by the wrap mode.
float WrapTime(float t, float start, float end, UiCurve::Wrap wrap) {
    const float span = end - start;
    if (span <= 0.0f || (t >= start && t <= end)) {
        return t;
    }
    switch (wrap) {
        case UiCurve::Wrap::Clamp:
            return t < start ? start : end;
        case UiCurve::Wrap::Loop: {
            // fmod keeps the sign of its dividend, so a time before start needs one span added:
            // over 0 to 2, t = -0.5 gives -0.5, then 1.5.
            float r = std::fmod(t - start, span);
            return start + (r < 0.0f ? r + span : r);
        }
        case UiCurve::Wrap::PingPong: {
            // One period runs there and back, twice the span: over 0 to 2, t = 3 gives r = 3 and
            // folds to 1.
            float r = std::fmod(t - start, 2.0f * span);
            r = r < 0.0f ? r + 2.0f * span : r;
            return start + (r <= span ? r : 2.0f * span - r);
        }
    }
    return t;
}

}  // namespace

float UiCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (keys.size() == 1) {
        return keys.front().value;
    }
    t = WrapTime(t, keys.front().time, keys.back().time, wrap);
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const UiCurveKey& a = keys[i - 1];
        const UiCurveKey& b = keys[i];
        if (t > b.time) {
            continue;
        }
        const float dt = b.time - a.time;
        if (dt <= 0.0f) {
            return b.value;
        }
        // Cubic Hermite on the segment, slopes scaled to its length.
        const float s = (t - a.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        // With both slopes zero only the two value terms count: s = 0.25 lies 0.15625 of the way
        // from a to b.
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
               (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
    }
    return keys.back().value;
}
