/*
 * Stores joint settings and passes each accepted change to the physics world that holds the
 * joint's registration. Without a registration the setters only update fields. Rejected vectors
 * leave the old value in place and are logged under one shared warning kind.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/Records.h"

namespace engine {

void Joint::OnEnable() {
    // With no physics installed the joint stays unregistered; the PhysicsWorld constructor adds it
    // later if its object is active.
    if (PhysicsWorld* physics = CurrentPhysics()) {
        physics->Add(*this);
    }
}

void Joint::OnDisable() {
    if (link_.record) {
        link_.record->world->Remove(*this);
    }
}

void Joint::OnDestroy() {
    OnDisable();
}

void Joint::SettingsChanged() {
    if (link_.record) {
        link_.record->world->Changed(*this);
    }
}

// Notifies even when the same body is assigned again.
void Joint::connectedBody(Rigidbody* body) {
    connectedBody_ = body;
    SettingsChanged();
}

void Joint::anchor(Vector3 a) {
    if (a.IsFinite()) {
        anchor_ = a;
        SettingsChanged();
    } else {
        detail::WarnOnce(link_.warned, detail::kWarnVector, *this, "non-finite anchor ignored");
    }
}

void Joint::axis(Vector3 a) {
    // A zero vector has no direction to rotate about, so it is refused along with NaN and
    // infinity. Other lengths are stored unnormalized.
    if (a.IsFinite() && a.sqrMagnitude() > 0.0f) {
        axis_ = a;
        SettingsChanged();
    } else {
        detail::WarnOnce(link_.warned, detail::kWarnVector, *this,
                         "zero or non-finite axis ignored");
    }
}

void Joint::connectedAnchor(Vector3 a) {
    if (a.IsFinite()) {
        connectedAnchor_ = a;
        // An explicit pivot must switch automatic configuration off, or it would be computed from
        // the anchor again.
        autoConfigure_ = false;
        SettingsChanged();
    } else {
        detail::WarnOnce(link_.warned, detail::kWarnVector, *this,
                         "non-finite connected anchor ignored");
    }
}

void Joint::autoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    SettingsChanged();
}

void Joint::enableCollision(bool on) {
    if (enableCollision_ != on) {
        enableCollision_ = on;
        SettingsChanged();
    }
}

void Joint::breakForce(float f) {
    breakForce_ = f;
    SettingsChanged();
}

void HingeJoint::useLimits(bool on) {
    useLimits_ = on;
    SettingsChanged();
}

void HingeJoint::limits(float minDegrees, float maxDegrees) {
    // Arguments may come in either order: limits(45, -30) stores -30 and 45. They have no effect
    // until useLimits is on.
    minLimit_ = std::min(minDegrees, maxDegrees);
    maxLimit_ = std::max(minDegrees, maxDegrees);
    SettingsChanged();
}

}  // namespace engine
