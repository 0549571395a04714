// Statistics: a panel of the player's level-mode counters (passed, failed, levels passed,
// collisions), the coin total and the experience bar, filled from the store when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Statistics : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TotalPassed;
    engine::Ref<engine::Text> TotalFailed;
    engine::Ref<engine::Text> PassedLevels;
    engine::Ref<engine::Text> TotalCollisions;
    /// The coins, followed by " $".
    engine::Ref<engine::Text> TotalScores;
    engine::Ref<engine::Text> levelXpTXT;
    engine::Ref<engine::Slider> levelXP;

    void Start() override;
};
