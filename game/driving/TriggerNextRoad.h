// TriggerNextRoad: the volume on a road segment whose entry by the player's car moves the road
// segment left furthest behind to the front.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandlers.h"

class TriggerNextRoad : public engine::Behaviour, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
