// Rotate: a spinning decoration: turns about the up axis at 100 degrees per second from the
// pose it starts in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

class Rotate : public engine::Behaviour {
public:
    /// Euler angles now, degrees.
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};
