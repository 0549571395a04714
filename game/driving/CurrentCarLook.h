// CurrentCarLook: makes a car that is driven the same whichever car the player chose look like
// that car. Put before the ModelGraft on the same object: when it wakes it hands the ModelGraft
// the model, the material swaps (the garage's paint among them) and the node placements of the
// current car's own prefab, so the graft that follows lays that car's body over the unchanged
// physics. Without a current car, or when its prefab has no graft, the graft keeps what the
// prefab names.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ModelGraft;

class CurrentCarLook : public engine::Behaviour {
public:
    void Awake() override;

    /// Gives `graft` the look of the car prefab named `carName`; false (and a log line) when
    /// there is no such prefab or it carries no graft.
    static bool Dress(ModelGraft& graft, const std::string& carName);
};
