/*
 * Plain functions without state that turn distance and motion into a gain and a rate factor,
 * falling back to a fixed result where the formula has none.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    float lo = std::max(minDistance, 1e-3f);
    float hi = std::max(maxDistance, lo);
    if (!std::isfinite(distance)) {
        return 0.0f;
    }
    float d = std::clamp(distance, lo, hi);
    if (mode == AudioRolloffMode::Linear) {
        // An empty range would divide by zero, so the fade becomes a step.
        if (hi <= lo) {
            return distance <= lo ? 1.0f : 0.0f;
        }
        return 1.0f - (d - lo) / (hi - lo);
    }
    return lo / d;
}

float DopplerFactor(Vector3 sourcePosition, Vector3 sourceVelocity, Vector3 listenerPosition,
                    Vector3 listenerVelocity, float level) {
    if (!(level > 0.0f)) {
        return 1.0f;
    }
    Vector3 toListener = listenerPosition - sourcePosition;
    float distance = toListener.magnitude();
    if (distance < 1e-4f) {
        return 1.0f;
    }
    Vector3 axis = toListener / distance;
    // Speeds along the source → listener axis, kept below the speed of sound.
    float limit = kSpeedOfSound / level * 0.99f;
    // Only closing in on the divisor's zero matters, so large negative speeds pass.
    float vl = std::min(Vector3::Dot(listenerVelocity, axis), limit);
    float vs = std::min(Vector3::Dot(sourceVelocity, axis), limit);
    float f = (kSpeedOfSound - level * vl) / (kSpeedOfSound - level * vs);
    if (!std::isfinite(f)) {
        return 1.0f;
    }
    return std::clamp(f, 0.25f, 4.0f);
}

}  // namespace engine
