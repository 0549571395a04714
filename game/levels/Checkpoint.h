// Checkpoint: one gate of a course. It pulses in height to catch the eye and, entered by the
// player's car, tells its course and hides itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactHandlers.h"

class CheckpointManager;

class Checkpoint : public engine::Behaviour, public engine::ITriggerHandler {
public:
    float maxSize = 4.0f;
    float minSize = 1.4f;
    float delayTime = 0.3f;
    float speed = 7.0f;
    float sizeTemp = 0.0f;
    bool state = false;
    engine::Ref<engine::Transform> trans;
    engine::Ref<CheckpointManager> man;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine ScaleChange();
};
