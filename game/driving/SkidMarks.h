// SkidMarks: on a wheel with a wheel collider. While the tyre slides sideways past `onSlip` it
// leaves a mark (and, on a surface tagged "Road", a road effect) and screeches; the skid ends
// only once the slide falls to `offSlip`, so a slide hovering near one threshold does not flicker.
// Marks are laid where the tyre touches the ground (the wheel's own place when that is unknown).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

class SkidMarks : public engine::Behaviour {
public:
    /// The wheel collider whose contact is watched (scene).
    engine::Ref<engine::WheelCollider> CorrespondingCollider;
    /// Mark template (scene).
    engine::Ref<engine::GameObject> skidMarkPrefab;
    /// Sideways slip (radians) that starts a skid, and the one at or below which it ends.
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    /// Screech (scene).
    engine::Ref<engine::AudioSource> skidSound;
    /// Logs the slip every frame.
    bool debug = false;
    bool skiding = false;
    /// The current mark and road effect.
    engine::Ref<engine::GameObject> skid;
    engine::Ref<engine::GameObject> road;
    /// Road-effect template (scene).
    engine::Ref<engine::GameObject> roadFX;

    void Update() override;

    /// One step for a measured sideways slip on `surface` (null when airborne: nothing happens).
    void Step(float sidewaysSlip, engine::Collider* surface);

private:
    void StartSkid(engine::Collider& surface);
    void TrailMark(engine::GameObject* mark) const;
    engine::Vector3 MarkPosition() const;

    /// The tyre's contact point of this frame, lifted off the ground, while one is known.
    engine::Vector3 contact_;
    bool hasContact_ = false;
};
