/*
 * Turns the wheel collider's sideways slip into marks, a road effect and a screech. Update reads
 * the ground contact and hands the slip to Step, which starts, trails or ends the skid through the
 * `skiding` flag. The contact point is shared through a member that holds good only while Step
 * runs.
 */
#include "game/driving/SkidMarks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace {
// Marks float this far above the contact point so that they never sink into the surface.
constexpr float kMarkLift = 0.015f;
}  // namespace

void SkidMarks::Update() {
    engine::WheelCollider* wheel = CorrespondingCollider.get();
    if (!wheel) {
        return;
    }
    engine::WheelHit hit;
    if (!wheel->GetGroundHit(hit) || !hit.collider) {
        return;  // airborne: nothing to mark
    }
    if (debug) {
        engine::Log::Info("SkidMarks: sideways slip {}", hit.sidewaysSlip);
    }
    contact_ = hit.point + hit.normal * kMarkLift;
    hasContact_ = true;
    Step(hit.sidewaysSlip, hit.collider);
    // Dropped again at once, so a Step called from elsewhere uses the wheel's own position and not
    // a stale contact.
    hasContact_ = false;
}

engine::Vector3 SkidMarks::MarkPosition() const {
    return hasContact_ ? contact_ : transform()->position();
}

void SkidMarks::Step(float sidewaysSlip, engine::Collider* surface) {
    if (!surface) {
        return;
    }
    // Slip to either side counts alike. With the default thresholds 0.08 starts a skid, 0.05
    // leaves things as they are, and 0.01 ends it.
    const float slide = std::fabs(sidewaysSlip);
    if (slide > onSlip) {
        if (skiding) {
            TrailMark(skid.get());
            TrailMark(road.get());
        } else {
            StartSkid(*surface);
        }
    } else if (slide <= offSlip) {
        skiding = false;
        if (engine::AudioSource* s = skidSound.get(); s && s->isPlaying()) {
            s->Stop();
        }
    }
}

void SkidMarks::StartSkid(engine::Collider& surface) {
    if (engine::AudioSource* s = skidSound.get(); s && !s->isPlaying()) {
        s->Play();
    }
    engine::Transform* wheel = transform();
    if (engine::GameObject* prefab = skidMarkPrefab.get()) {
        engine::GameObject* mark =
            engine::Instantiate(*prefab, MarkPosition(), wheel->rotation(), wheel);
        mark->name("skid");
        skid = mark;
    }
    engine::GameObject* fx = roadFX.get();
    if (fx && surface.gameObject()->CompareTag("Road")) {
        road = engine::Instantiate(*fx, MarkPosition(), wheel->rotation(), wheel);
    }
    skiding = true;
}

void SkidMarks::TrailMark(engine::GameObject* mark) const {
    if (!mark) {
        return;
    }
    // The mark was created as a child of the wheel. Detached, it no longer inherits the wheel's
    // motion and is placed at the contact on each further step; when the skid ends, it stays where
    // it was last put.
    mark->transform()->SetParent(nullptr);
    mark->transform()->position(MarkPosition());
}
