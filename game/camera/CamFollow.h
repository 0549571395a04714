// CamFollow: a camera holder that sits on an anchor: it snaps to the anchor's position every
// frame, and after Move() glides to it (position and orientation) for 0.12 s before snapping
// again, so a change of anchor is a short swoop rather than a cut.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CamFollow : public engine::Behaviour {
public:
    static inline engine::Ref<CamFollow> instance;

    engine::Ref<engine::Transform> target;
    /// Snapping to the target.
    bool f = true;
    /// Gliding to the target.
    bool move = false;
    /// Seconds of the glide so far.
    float time = 0.0f;

    void Awake() override;
    void LateUpdate() override;

    /// Starts a glide to the target.
    void Move();
};
