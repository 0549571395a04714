// RenderSettings: the current world's scene-wide look: ambient light, fog and the skybox
// cameras clear to. Read by the renderer every frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsData {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.55f, 0.6f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 50.0f;
    float fogEndDistance = 300.0f;
    Ref<Material> skybox;  ///< null: the built-in gradient sky
};

struct RenderSettings {
    /// The settings of the current world.
    static RenderSettingsData& Current();
};

}  // namespace engine
