/*
 * Builds the Bullet constraint for a Joint from the current poses. Anchor and axis are first taken
 * to world space through the Transforms and from there into each Bullet body's own frame, because
 * a body's origin is its centre of mass and not the Transform's position. Hinges get a hinge
 * constraint, other kinds a fixed one.
 */
#include "engine/physics/detail/JointFactory.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Records.h"

namespace engine::detail {

std::unique_ptr<btTypedConstraint> JointFactory::Create(Joint& joint, BodyRecord& a, BodyRecord* b,
                                                        float dt) {
    Transform* ta = joint.transform();
    const Vector3 anchorWorld = ta->TransformPoint(joint.anchor_);
    Vector3 axisWorld = ta->TransformDirection(joint.axis_).normalized();
    // A normalized axis has squared length 1, so 0.5 safely tells it from one too short to
    // normalize.
    if (axisWorld.sqrMagnitude() < 0.5f) {
        axisWorld = ta->right();
    }

    // The pivot as the connected side sees it: its local space, or the world without a body.
    Vector3 pivotWorldB = anchorWorld;
    if (joint.autoConfigure_) {
        // Stored back in the joint: local to the connected body, or in world space without one.
        joint.connectedAnchor_ =
            b ? b->rb->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        pivotWorldB =
            b ? b->rb->transform()->TransformPoint(joint.connectedAnchor_) : joint.connectedAnchor_;
    }

    btRigidBody& bodyA = *a.body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    const btTransform solverA = bodyA.getWorldTransform();
    const btTransform solverB = b ? b->body->getWorldTransform() : btTransform::getIdentity();

    std::unique_ptr<btTypedConstraint> c;
    if (joint.kind() == Joint::Kind::Hinge) {
        const btVector3 axis = ToBt(axisWorld);
        auto hinge = std::make_unique<btHingeConstraint>(
            bodyA, bodyB, solverA.inverse() * ToBt(anchorWorld),
            solverB.inverse() * ToBt(pivotWorldB), solverA.getBasis().transpose() * axis,
            solverB.getBasis().transpose() * axis);
        auto& h = static_cast<HingeJoint&>(joint);
        if (h.useLimits_) {
            hinge->setLimit(h.minLimit_ * SIMD_RADS_PER_DEG, h.maxLimit_ * SIMD_RADS_PER_DEG);
        }
        c = std::move(hinge);
    } else {
        // Frames with the pivot as origin and A's axes; B's frame is where that sits now.
        btTransform frameA(btQuaternion::getIdentity(), solverA.inverse() * ToBt(anchorWorld));
        btTransform world = solverA * frameA;
        // Only the origin moves to B's pivot. If it differs from A's anchor, the solver pulls the
        // two together while keeping the present relative rotation.
        world.setOrigin(ToBt(pivotWorldB));
        btTransform frameB = solverB.inverse() * world;
        c = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
    }
    if (std::isfinite(joint.breakForce_) && joint.breakForce_ >= 0.0f) {
        // Bullet compares impulses per step: a force of 500 at dt 0.02 gives 10. An infinite force
        // keeps Bullet's default threshold.
        c->setBreakingImpulseThreshold(joint.breakForce_ * dt);
    }
    return c;
}

}  // namespace engine::detail
