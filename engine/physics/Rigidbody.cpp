/*
 * Holds a body's settings and passes work on to its Bullet body while link_.record is set. Without
 * a record, velocities stay in members, poses go to the transform and forces are dropped. Settings
 * such as mass, drag and constraints reach the simulation through ApplySettings and
 * PhysicsWorld::Changed, while forces and velocities go straight to the btRigidBody and wake it.
 * The vector setters and the Move and Add methods test for finite values first, so a NaN is
 * dropped before it reaches Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/Shapes.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
constexpr float kMinMass = 0.01f;
}

Rigidbody::~Rigidbody() {
    if (link_.record) {
        link_.record->world->Remove(*this);
    }
    // Tested after Remove, which keeps the registration for a later return. Forget drops it, so
    // the world is not left holding one for a destroyed component.
    if (link_.parked) {
        link_.parked->world->Forget(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = CurrentPhysics()) {
        physics->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (link_.record) {
        // Goes through the record's own world, since CurrentPhysics may give another one or null
        // by now.
        link_.record->world->Remove(*this);
    }
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

void Rigidbody::ApplySettings() {
    if (link_.record) {
        link_.record->world->Changed(*this);
    }
}

bool Rigidbody::Valid(Vector3 v, const char* what) {
    if (v.IsFinite()) {
        return true;
    }
    detail::WarnOnce(link_.warned, detail::kWarnVector, *this,
                     fmt::format("non-finite {} ignored", what));
    return false;
}

// Writes the corrected value back, so mass() then reports what is simulated: 0 or -5 becomes 0.01,
// NaN or infinity becomes 1.
float Rigidbody::SafeMass() {
    if (!std::isfinite(mass_)) {
        detail::WarnOnce(link_.warned, detail::kWarnMass, *this, "mass is not finite; using 1 kg");
        mass_ = 1.0f;
    } else if (mass_ < kMinMass) {
        detail::WarnOnce(link_.warned, detail::kWarnMass, *this,
                         fmt::format("mass {} kg is too small; clamped to {} kg", mass_, kMinMass));
        mass_ = kMinMass;
    }
    return mass_;
}

float Rigidbody::SafeDrag(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) {
        return value;
    }
    detail::WarnOnce(link_.warned, detail::kWarnMass, *this,
                     fmt::format("{} {} is invalid; using 0", what, value));
    return 0.0f;
}

void Rigidbody::mass(float kg) {
    mass_ = kg;
    ApplySettings();
}
void Rigidbody::isKinematic(bool on) {
    if (isKinematic_ != on) {
        isKinematic_ = on;
        ApplySettings();
    }
}
void Rigidbody::useGravity(bool on) {
    useGravity_ = on;
    ApplySettings();
}
void Rigidbody::drag(float d) {
    drag_ = d;
    ApplySettings();
}
void Rigidbody::angularDrag(float d) {
    angularDrag_ = d;
    ApplySettings();
}
void Rigidbody::constraints(RigidbodyConstraints c) {
    constraints_ = c;
    ApplySettings();
}
void Rigidbody::interpolation(RigidbodyInterpolation i) {
    interpolation_ = i;
}

Vector3 Rigidbody::velocity() const {
    return link_.record ? FromBt(link_.record->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::velocity(Vector3 v) {
    if (!Valid(v, "velocity")) {
        return;
    }
    if (!link_.record) {
        velocity_ = v;
    } else if (!isKinematic_) {
        btRigidBody& body = *link_.record->body;
        // Bullet does not apply the linear factor to a velocity set directly. With factor (1, 0,
        // 1), a velocity of (3, 4, 0) becomes (3, 0, 0), so a locked axis stays still. Setting a
        // velocity does not wake a sleeping body either, hence the activate call.
        body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
        body.activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return link_.record ? FromBt(link_.record->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::angularVelocity(Vector3 w) {
    if (!Valid(w, "angular velocity")) {
        return;
    }
    if (!link_.record) {
        angularVelocity_ = w;
    } else if (!isKinematic_) {
        btRigidBody& body = *link_.record->body;
        body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
        body.activate(true);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    if (link_.record) {
        return link_.record->com;
    }
    return customCom_ ? com_ : Vector3::zero();
}

void Rigidbody::centerOfMass(Vector3 local) {
    if (!Valid(local, "centre of mass")) {
        return;
    }
    com_ = local;
    customCom_ = true;
    ApplySettings();
}

void Rigidbody::ResetCenterOfMass() {
    customCom_ = false;
    ApplySettings();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (link_.record) {
        return FromBt(link_.record->body->getCenterOfMassPosition());
    }
    return position() + rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
    if (link_.record) {
        return FromBt(detail::FramePose(*link_.record).getOrigin());
    }
    return transform()->position();
}

void Rigidbody::position(Vector3 p) {
    if (Valid(p, "position")) {
        transform()->position(p);  // the next sync teleports the body
    }
}

Quaternion Rigidbody::rotation() const {
    if (link_.record) {
        return FromBt(detail::FramePose(*link_.record).getRotation());
    }
    return transform()->rotation();
}

void Rigidbody::rotation(Quaternion q) {
    // Valid takes three components, so w needs its own test.
    if (Valid({q.x, q.y, q.z}, "rotation") && std::isfinite(q.w)) {
        transform()->rotation(q);
    }
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Valid(p, "move target")) {
        return;
    }
    if (link_.record) {
        // The target waits in the record for the next step, and a second call before then replaces
        // it. Position and rotation have separate flags, so one can be moved without the other.
        link_.record->movePos = true;
        link_.record->movePosTo = p;
    } else {
        transform()->position(p);
    }
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!Valid({q.x, q.y, q.z}, "move rotation") || !std::isfinite(q.w)) {
        return;
    }
    if (link_.record) {
        link_.record->moveRot = true;
        link_.record->moveRotTo = q.normalized();
    } else {
        transform()->rotation(q);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Valid(force, "force") || !link_.record || isKinematic_) {
        return;
    }
    btRigidBody& body = *link_.record->body;
    const btVector3 f = ToBt(force);
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // An acceleration of 2 m/s^2 on a 3 kg body becomes a force of 6 N, which Bullet
            // integrates over the step.
            body.applyCentralForce(f * SafeMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Takes effect at once and whatever the mass. The linear factor is multiplied in here
            // because setLinearVelocity does not do it.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // While registered, rotation() is the solver's pose, so the force turns with the simulated
    // body and not with an interpolated transform.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Valid(torque, "torque") || !link_.record || isKinematic_) {
        return;
    }
    btRigidBody& body = *link_.record->body;
    const btVector3 t = ToBt(torque);
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque = I * alpha with the inertia tensor turned into world axes.
            const btMatrix3x3& r = body.getWorldTransform().getBasis();
            // Read from the right: into body axes, where the inertia is a plain diagonal, times
            // that diagonal, then back to world axes. With inertia (1, 2, 3) and no rotation, (0,
            // 2, 0) rad/s^2 needs torque (0, 4, 0).
            body.applyTorque(r * (body.getLocalInertia() * (r.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!Valid(force, "force") || !Valid(worldPoint, "force position") || !link_.record ||
        isKinematic_) {
        return;
    }
    btRigidBody& body = *link_.record->body;
    const btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes, not the world point. An
    // offset across the force adds spin.
    const btVector3 rel = ToBt(worldPoint) - body.getCenterOfMassPosition();
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * SafeMass(), rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Multiplying by the mass makes this an impulse: the centre of mass gains f as
            // velocity, and the offset turns the body as well.
            body.applyImpulse(f * SafeMass(), rel);
            break;
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!link_.record) {
        return velocity_;
    }
    const btRigidBody& body = *link_.record->body;
    // Adds the share of the spin to the linear velocity: at 2 rad/s, a point 1 m from the axis
    // through the centre of mass gains 2 m/s.
    return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

float Rigidbody::GetEffectiveMass(Vector3 worldPoint, Vector3 direction) const {
    if (!link_.record || isKinematic_) {
        return 0.0f;
    }
    const btRigidBody& body = *link_.record->body;
    const btVector3 d = ToBt(direction.normalized());
    const btVector3 r = ToBt(worldPoint) - body.getCenterOfMassPosition();
    // 1 / (1/m + d . ((I^-1 (r x d)) x r)): the response of the point to a unit impulse.
    const btScalar k =
        body.getInvMass() + d.dot((body.getInvInertiaTensorWorld() * r.cross(d)).cross(r));
    return k > 0.0f ? 1.0f / k : 0.0f;
}

void Rigidbody::Sleep() {
    if (link_.record && !isKinematic_) {
        btRigidBody& body = *link_.record->body;
        // A sleeping body is not integrated but keeps its velocity, and would carry on with it
        // once woken.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (link_.record) {
        link_.record->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet has merely marked as wanting to deactivate still counts as awake, and so
    // does one without a record.
    return link_.record && link_.record->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
