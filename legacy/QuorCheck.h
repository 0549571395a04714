// QuorCheck: a start-up check of the legacy set-up: it logs an error when the application's
// package identifier was never set or no reward receiver is installed.
#pragma once

#include "engine/core/Component.h"

class QuorCheck : public engine::Behaviour {
public:
    void Start() override;
};
