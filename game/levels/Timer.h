// Timer: the clock of a layout, "mm : ss : hh" (hundredths) since the layout started.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Timer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timerLabel;
    float timecount = 0.0f;
    float starttime = 0.0f;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;

    void Start() override;
    void Update() override;
    /// The label for `elapsed` seconds.
    static std::string Format(float elapsed);
};
