// AudioSpatial: the distance and Doppler laws of 3D sources, worked out by the engine so that
// every backend (the silent one included) reports the same gains and rates.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

enum class AudioRolloffMode;

/// Speed of sound in m/s.
inline constexpr float kSpeedOfSound = 343.3f;

/// Gain 0..1 of a source `distance` away from the listener.
float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

/// Rate factor from the Doppler effect of a moving source and listener (velocities in m/s),
/// scaled by `level` (0: none). Stays within [0.25, 4].
float DopplerFactor(Vector3 sourcePosition, Vector3 sourceVelocity, Vector3 listenerPosition,
                    Vector3 listenerVelocity, float level);

}  // namespace engine
