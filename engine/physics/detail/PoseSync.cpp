#include "engine/physics/detail/PoseSync.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyRegistry.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {
namespace {

/// Metres (or radians) per second beyond which a body is considered to have run away.
constexpr float kMaxSpeed = 1.0e5f;
/// Kinematic moves faster than this (m/s) are teleports rather than motion.
constexpr float kTeleportSpeed = 300.0f;

bool Near(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) {
        return false;
    }
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kTolerance;
}

void WriteFrame(Transform& t, const btTransform& frame) {
    t.SetPositionAndRotation(FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
}

}  // namespace

void PoseSync::RefreshParts(BodyRegistry& reg, BodyRecord& b, bool bodyMoved,
                            std::uint64_t bodyStamp) {
    const Transform* bodyTransform = b.rb->transform();
    bool changed = false;
    btTransform frame;
    bool haveFrame = false;
    for (ColliderRecord* p : b.parts) {
        const Transform* pt = p->collider->transform();
        const bool sameObject = pt == bodyTransform;
        if (!bodyMoved && pt->changeStamp() <= bodyStamp) {
            continue;  // nothing between the body and this collider moved
        }
        if (!Vector3::Approximately(pt->lossyScale(), p->scale, 1e-5f)) {
            p->shapeDirty = true;
            changed = true;
        }
        if (sameObject) {
            continue;  // its offset is its centre, which only SettingsChanged alters
        }
        if (!haveFrame) {
            haveFrame = ObjectPose(*bodyTransform, frame);
            if (!haveFrame) {
                return;
            }
        }
        btTransform pose;
        if (!ColliderPose(*p->collider, pose)) {
            continue;
        }
        const btTransform offset = frame.inverse() * pose;
        if (!Near(offset, p->offset)) {
            p->offset = offset;
            changed = true;
        }
    }
    if (changed) {
        reg.RebuildCompound(b);
    }
}

void PoseSync::Push(BodyRegistry& reg, bool stepping) {
    btDiscreteDynamicsWorld& dynamics = reg.dynamics();
    for (const auto& bp : reg.bodies()) {
        BodyRecord& b = *bp;
        Rigidbody& rb = *b.rb;
        Transform& t = *rb.transform();
        btRigidBody& body = *b.body;
        std::uint64_t stamp = t.changeStamp();
        if (b.showingInterpolated && stamp == b.stamp) {
            if (!stepping) {
                continue;
            }
            t.SetPositionAndRotation(b.curPos, b.curRot);
            stamp = b.stamp = t.changeStamp();
        }
        b.showingInterpolated = false;

        bool moved = false;
        btTransform frame;
        if (stamp != b.stamp) {
            moved = ObjectPose(t, frame);
            if (!moved) {
                WarnOnce(rb.link_.warned, kWarnPose, rb,
                         "non-finite transform ignored; the body keeps its pose");
                WriteFrame(t, FramePose(b));
            }
        }
        if (b.movePos || b.moveRot) {
            if (!moved) {
                frame = FramePose(b);
            }
            if (b.movePos) {
                frame.setOrigin(ToBt(b.movePosTo));
            }
            if (b.moveRot) {
                frame.setRotation(ToBt(b.moveRotTo));
            }
            b.movePos = b.moveRot = false;
            moved = true;
            WriteFrame(t, frame);
        }
        if (moved) {
            const btTransform solver = SolverPose(b, frame);
            // A kinematic body gets the velocity of its move, unless the move is a jump no
            // car could make in one step (a pooled object placed elsewhere): that teleports.
            const btScalar jump =
                (solver.getOrigin() - body.getInterpolationWorldTransform().getOrigin()).length();
            const bool teleport =
                !body.isKinematicObject() || jump > kTeleportSpeed * reg.stepLength();
            body.setWorldTransform(solver);
            if (teleport) {
                // No velocity from the jump, no interpolation across it.
                body.setInterpolationWorldTransform(solver);
            }
            if (!body.isKinematicObject()) {
                body.activate(true);
            }
            b.lastGood = solver;
            b.prevPos = b.curPos = FromBt(frame.getOrigin());
            b.prevRot = b.curRot = FromBt(frame.getRotation());
            if (!stepping) {
                dynamics.updateSingleAabb(&body);  // a step updates the bounds itself
            }
        }
        RefreshParts(reg, b, moved, stamp);
        b.stamp = t.changeStamp();
    }

    for (const auto& rp : reg.colliders()) {
        ColliderRecord& r = *rp;
        if (r.role == ColliderRole::Pending) {
            continue;
        }
        if (r.collider->gameObject()->layer() != r.layer) {
            reg.ColliderChanged(r);  // placed again, with its new layer, at the next flush
            continue;
        }
        if (r.role != ColliderRole::Static && r.role != ColliderRole::Trigger) {
            continue;
        }
        const Transform& ct = *r.collider->transform();
        const std::uint64_t stamp = ct.changeStamp();
        if (stamp == r.stamp) {
            continue;
        }
        r.stamp = stamp;
        if (!Vector3::Approximately(ct.lossyScale(), r.scale, 1e-5f)) {
            reg.ColliderChanged(r);  // new shape at the next flush
            continue;
        }
        btTransform pose;
        if (!ColliderPose(*r.collider, pose)) {
            WarnOnce(r.collider->link_.warned, kWarnPose, *r.collider,
                     "non-finite transform ignored; the collider keeps its pose");
            continue;
        }
        r.object->setWorldTransform(pose);
        if (r.role == ColliderRole::Static) {
            reg.MarkMoved(r);  // static colliders sleep, so Bullet would not look at it
        } else if (!stepping) {
            dynamics.updateSingleAabb(r.object.get());
        }
    }
}

void PoseSync::CaptureVelocities(BodyRegistry& reg, float dt) {
    for (const auto& bp : reg.bodies()) {
        BodyRecord& b = *bp;
        btRigidBody& body = *b.body;
        if (body.isKinematicObject()) {
            btVector3 angular;
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(),
                                               body.getWorldTransform(), dt, b.preStepVelocity,
                                               angular);
            continue;
        }
        // Runaway input (huge forces, overflowing velocity changes) would make Bullet throw
        // the body out of the simulation; stop it here instead.
        const btVector3 dv = body.getTotalForce() * (body.getInvMass() * dt);
        const btVector3 v = body.getLinearVelocity();
        const btVector3 w = body.getAngularVelocity();
        const btScalar limit2 = kMaxSpeed * kMaxSpeed;
        if (!Finite(v + dv) || !Finite(w) || (v + dv).length2() > limit2 || w.length2() > limit2 ||
            !Finite(body.getTotalTorque())) {
            WarnOnce(b.rb->link_.warned, kWarnSolver, *b.rb,
                     "runaway velocity or force stopped before the step");
            body.clearForces();
            body.setLinearVelocity(Finite(v) && v.length2() <= limit2 ? v : btVector3(0, 0, 0));
            body.setAngularVelocity(Finite(w) && w.length2() <= limit2 ? w : btVector3(0, 0, 0));
        }
        b.preStepVelocity = body.getLinearVelocity();
    }
}

void PoseSync::Pull(BodyRegistry& reg) {
    btDiscreteDynamicsWorld& dynamics = reg.dynamics();
    for (const auto& bp : reg.bodies()) {
        BodyRecord& b = *bp;
        btRigidBody& body = *b.body;
        if (body.isKinematicObject()) {
            continue;
        }
        if (body.getActivationState() == DISABLE_SIMULATION) {
            // Bullet gave up on it (its bounds overflowed): put it back where it was good.
            WarnOnce(b.rb->link_.warned, kWarnSolver, *b.rb,
                     "left the simulation's range; the last good pose is restored");
            body.setWorldTransform(b.lastGood);
            body.setInterpolationWorldTransform(b.lastGood);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ACTIVE_TAG);
            dynamics.updateSingleAabb(&body);
        }
        if (!body.isActive()) {
            b.prevPos = b.curPos;
            b.prevRot = b.curRot;
            continue;  // asleep: nothing moved
        }
        btTransform solver = body.getWorldTransform();
        if (!Finite(solver) || !Finite(body.getLinearVelocity()) ||
            !Finite(body.getAngularVelocity())) {
            WarnOnce(b.rb->link_.warned, kWarnSolver, *b.rb,
                     "the step produced a non-finite pose; the last good pose is restored");
            solver = b.lastGood;
            body.setWorldTransform(solver);
            body.setInterpolationWorldTransform(solver);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            dynamics.updateSingleAabb(&body);
        } else {
            b.lastGood = solver;
        }
        const btTransform frame = FramePose(b);
        b.prevPos = b.curPos;
        b.prevRot = b.curRot;
        b.curPos = FromBt(frame.getOrigin());
        b.curRot = FromBt(frame.getRotation());
        b.rb->transform()->SetPositionAndRotation(b.curPos, b.curRot);
    }
    // After all writes, so that a body moved with its parent does not look moved by code.
    for (const auto& bp : reg.bodies()) {
        bp->stamp = bp->rb->transform()->changeStamp();
    }
}

void PoseSync::ShowInterpolated(BodyRegistry& reg, float alpha) {
    for (const auto& bp : reg.bodies()) {
        BodyRecord& b = *bp;
        if (b.rb->interpolation() != RigidbodyInterpolation::Interpolate ||
            b.body->isKinematicObject()) {
            continue;
        }
        Transform& t = *b.rb->transform();
        if (t.changeStamp() != b.stamp) {
            continue;  // moved by code since the step; that pose wins
        }
        t.SetPositionAndRotation(Vector3::Lerp(b.prevPos, b.curPos, alpha),
                                 Quaternion::Slerp(b.prevRot, b.curRot, alpha));
        b.stamp = t.changeStamp();
        b.showingInterpolated = true;
    }
}

void PoseSync::WakeAroundMoved(BodyRegistry& reg, btDispatcher& dispatcher) {
    if (reg.moved().empty()) {
        return;
    }
    auto movedStatic = [](const btCollisionObject* o) {
        return o->getUserIndex() == kColliderObject &&
               static_cast<const ColliderRecord*>(o->getUserPointer())->moved;
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (movedStatic(a)) {
            const_cast<btCollisionObject*>(b)->activate();
        } else if (movedStatic(b)) {
            const_cast<btCollisionObject*>(a)->activate();
        }
    }
}

void PoseSync::SettleMoved(BodyRegistry& reg) {
    for (ColliderRecord* r : reg.moved()) {
        r->moved = false;
        if (r->object) {
            r->object->forceActivationState(ISLAND_SLEEPING);
        }
    }
    reg.moved().clear();
}

}  // namespace engine::detail
