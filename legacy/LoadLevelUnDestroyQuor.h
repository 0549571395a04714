// LoadLevelUnDestroyQuor: keeps the first object that carries it across scene loads; a later
// copy (the same scene loaded again) destroys its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoadLevelUnDestroyQuor : public engine::Behaviour {
public:
    /// The surviving object.
    static engine::Ref<engine::GameObject> Instance;

    void Awake() override;
};
