// UIGameStart: the "3", "2", "1" overlay that opens a mission, one second each, then gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class UIGameStart : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> g1;
    engine::Ref<engine::GameObject> g2;
    engine::Ref<engine::GameObject> g3;

    void Start() override;

private:
    engine::Routine CountDown();
    void ShowOnly(engine::GameObject* shown);
};
