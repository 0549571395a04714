// CarContainerRotate: the turntable under the garage's car: turns its object about the up axis
// at `speed` degrees per second.
#pragma once

#include "engine/core/Component.h"

class CarContainerRotate : public engine::Behaviour {
public:
    float speed = 0.0f;

    void Update() override;
};
