// GameContext: the bootstrap component of each scene. When it wakes it keeps the screen awake,
// records the package identifier, installs the reward receiver and creates the process-wide
// services that do not exist yet. A second live context in a scene destroys its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameContext : public engine::Behaviour {
public:
    /// The live context; reads null once its scene is gone.
    static engine::Ref<GameContext> gameContext;

    void Awake() override;
};
