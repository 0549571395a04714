// UiCurve: a curve of keys (time, value, in and out slopes) evaluated with cubic Hermite segments,
// for small interface animations (a pulsing icon, a bobbing coin counter). Before the first key
// and after the last it holds, repeats or goes back and forth, by `wrap`.
#pragma once

#include <vector>

struct UiCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

struct UiCurve {
    enum class Wrap { Clamp, Loop, PingPong };

    std::vector<UiCurveKey> keys;
    Wrap wrap = Wrap::Clamp;

    /// Flat keys through the given (time, value) points: each segment eases in and out.
    static UiCurve Through(std::initializer_list<UiCurveKey> points, Wrap wrap = Wrap::Clamp);

    /// The value at time t; 0 without keys.
    float Evaluate(float t) const;
};
