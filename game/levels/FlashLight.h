// FlashLight: the indicators of the player's car pointing the way. While guidance is on, the
// indicator on the side nearer the target blinks; a side takes over only from the other side,
// so which side blinks first is the scene's choice.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

class FlashLight : public engine::Behaviour {
public:
    static constexpr const char* kLeftFlashing = "LeftFlashing";
    static constexpr const char* kRightFlashing = "RightFlashing";

    float distanceRight = 0.0f;
    float distanceLeft = 0.0f;
    /// Element 0 the left indicator, element 1 the right one (scene).
    std::vector<engine::Ref<engine::Light>> flashLights;
    /// Half period of the blinking, seconds.
    float flashTime = 0.47f;
    bool fRight = false;
    bool fLeft = false;
    bool isActive = false;
    engine::Ref<engine::Transform> tLeft;
    engine::Ref<engine::Transform> tRight;
    engine::Ref<engine::Transform> tTarget;

    void Start() override;
    void Update() override;
    void SetTarget(engine::Transform* newTarget) { tTarget = newTarget; }

private:
    engine::Routine TakeLights();
    engine::Routine Flashing(int on);
    void StartFlashing(bool right);
    engine::Light* LightAt(int i) const;
};
