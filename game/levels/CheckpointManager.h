// CheckpointManager: an ordered course of checkpoints; only the one to reach next is shown, and
// the player's indicators point at it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class FlashLight;

class CheckpointManager : public engine::Behaviour {
public:
    int currentCheckpoint = 0;
    /// The checkpoints in driving order (scene).
    std::vector<engine::Ref<engine::GameObject>> checkpoints;
    engine::Ref<FlashLight> fLight;

    void Start() override;
    /// The current checkpoint was reached: show the next one (none after the last).
    void NextCheckpoint();
    /// The checkpoint to reach next, null after the last.
    engine::GameObject* Current() const;

private:
    engine::Routine Begin();
    void HideAll();
};
