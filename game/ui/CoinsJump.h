// CoinsJump: bobs an interface element (a coin counter) up and down by 20 units times its curve
// `ac` (scene value) over game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "game/ui/UiCurve.h"

namespace engine {
class RectTransform;
}

class CoinsJump : public engine::Behaviour {
public:
    /// The bob over time (scene).
    UiCurve ac;
    engine::Ref<engine::RectTransform> rect;
    engine::Vector3 pos;
    float timer = 0.0f;

    void Awake() override;
    void Update() override;
};
