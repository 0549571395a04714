// CameraContiner: a camera holder that keeps a fixed distance behind the car at its own
// height, straight down the road; with no car it drives on forward at 10 m/s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraContiner : public engine::Behaviour {
public:
    static inline engine::Ref<CameraContiner> Instance;

    engine::Ref<engine::Transform> car;
    float distance = 0.0f;

    void Awake() override;
    void LateUpdate() override;
};
