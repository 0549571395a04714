/*
 * Carries a Rigidbody's settings over to its Bullet body. Apply takes the body out of the world if
 * its kinematic state flips, has UpdateMass set mass, inertia and collision flags, writes gravity,
 * damping and axis factors, and then puts the body back and wakes it. The order matters, because
 * Bullet reads the new flags and mass in the later calls.
 */
#include "engine/physics/detail/BodySetup.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Records.h"

namespace engine::detail {
namespace {

/// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) {
        return 0.0f;
    }
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d = 1 - 1.02^-50,
    // about 0.63, and one step keeps 0.37^0.02, about 0.98 of the velocity.
    const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

}  // namespace

void BodySetup::Apply(BodyRecord& b, btDiscreteDynamicsWorld& dynamics, float dt) {
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic_;
    const bool switching = body.isInWorld() && kinematic != body.isKinematicObject();
    if (switching) {
        // Must happen before the flags change. Re-adding makes the broadphase form its pairs
        // afresh, so the overlap filter judges them by the new kinematic state.
        dynamics.removeRigidBody(&body);
    }
    UpdateMass(b);

    int flags = body.getFlags();
    flags =
        rb.useGravity_ ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(flags);
    // Bullet multiplies this acceleration by the current mass, so UpdateMass has to come first.
    body.setGravity(rb.useGravity_ ? dynamics.getGravity() : btVector3(0, 0, 0));
    body.setDamping(DampingFor(rb.SafeDrag(rb.drag_, "drag"), dt),
                    DampingFor(rb.SafeDrag(rb.angularDrag_, "angular drag"), dt));
    using C = RigidbodyConstraints;
    body.setLinearFactor(
        Factor(rb.constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(
        Factor(rb.constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));

    if (switching) {
        dynamics.addRigidBody(&body, kObjectGroup, kObjectMask);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms; an
        // old one would give a false push.
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // activate() cannot leave DISABLE_DEACTIVATION, so a formerly kinematic body would never
        // sleep without the forced change.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
}

void BodySetup::UpdateMass(BodyRecord& b) {
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags();
    if (b.rb->isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Mass 0 marks a body static in Bullet, which would keep it out of the kinematic
        // update; a kinematic body is only kinematic.
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const float m = b.rb->SafeMass();
        btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
        if (!b.parts.empty()) {
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
        }
        // Bullet reads zero inertia as an axis that cannot turn, hence the small floor: 1e-5 for a
        // mass of 10.
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(inertia[i]) || inertia[i] < 1e-6f * m) {
                inertia[i] = 1e-6f * m;
            }
        }
        body.setMassProps(m, inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
}

}  // namespace engine::detail
