// Bloom and SunShafts: screen effects a camera applies when the component on its object is
// enabled (the graphics settings switch them).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Color.h"

namespace engine {

/// Bright parts of the image bleed light around them.
class Bloom final : public Behaviour {
public:
    float threshold = 0.75f;  ///< brightness (0..1) above which pixels glow
    float intensity = 0.8f;
    int blurIterations = 2;
};

/// Light rays from the sun streaming past objects in front of the sky.
class SunShafts final : public Behaviour {
public:
    /// Where the sun is; null uses the brightest directional light's direction.
    Ref<Transform> sunTransform;
    Color sunColor{1.0f, 0.92f, 0.75f, 1.0f};
    float intensity = 1.0f;
    float threshold = 0.8f;  ///< sky brightness above which shafts start
    float blurRadius = 0.6f;
};

}  // namespace engine
