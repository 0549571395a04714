// SceneRenderSettings: a scene component that sets the world's render settings (ambient
// light, fog, skybox) when the scene wakes, so scene files can carry their look.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings final : public Component {
public:
    void Awake() override { RenderSettings::Current() = settings; }

    RenderSettingsData settings;
};

}  // namespace engine
