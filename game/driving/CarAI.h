// CarAI: a traffic car on the endless road. So far it carries the forward speed the player's car
// compares against at a contact; lanes, awareness triggers and pooling follow with the traffic.
#pragma once

#include "engine/core/Component.h"

class CarAI : public engine::Behaviour {
public:
    /// Forward speed in m/s.
    float speed = 0.0f;
};
