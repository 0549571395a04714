// MenuCamera: a camera of the menu set that is not wanted in the garage: there it switches its
// object off when it starts.
#pragma once

#include "engine/core/Component.h"

class MenuCamera : public engine::Behaviour {
public:
    void Start() override;
};
