#include "engine/physics/detail/PoseSync.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

/// The bodies, those higher in the hierarchy first: writing a body's pose carries the
/// transforms below it, so a body below another is put right after its parents moved.
const std::vector<BodyRecord*>& Ordered(BodyRegistry& reg) {
    std::vector<BodyRecord*>& order = reg.syncOrder();
    order.clear();
    bool nested = false;
    for (const auto& bp : reg.bodies()) {
        int depth = 0;
        for (const Transform* p = bp->rb->transform()->parent(); p; p = p->parent()) {
            ++depth;
        }
        bp->depth = depth;
        nested = nested || depth > 0;
        order.push_back(bp.get());
    }
    if (nested) {
        std::stable_sort(order.begin(), order.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return a->depth < b->depth;
        });
    }
    return order;
}

/// Notes which bodies code moved, before any write of ours carries transforms along.
void NoteCodeMoves(const std::vector<BodyRecord*>& order) {
    for (BodyRecord* b : order) {
        b->codeMoved = b->rb->transform()->changeStamp() != b->stamp;
    }
}

/// A dynamic body below a moving object that physics wrote (another body) keeps its own pose.
void KeepPose(BodyRecord& b, Vector3 position, Quaternion rotation) {
    Transform& t = *b.rb->transform();
    if (!t.parent()) {
        return;
    }
    if (!Vector3::Approximately(t.position(), position, 1e-5f) ||
        std::fabs(Quaternion::Dot(t.rotation(), rotation)) < 1.0f - 1e-6f) {
        t.SetPositionAndRotation(position, rotation);
    }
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
    const std::vector<BodyRecord*>& order = Ordered(reg);
    NoteCodeMoves(order);
    for (BodyRecord* bp : order) {
        BodyRecord& b = *bp;
        Rigidbody& rb = *b.rb;
        Transform& t = *rb.transform();
        btRigidBody& body = *b.body;
        if (b.showingInterpolated && !b.codeMoved) {
            if (!stepping) {
                KeepPose(b, b.shownPos, b.shownRot);
                b.stamp = t.changeStamp();
                continue;
            }
            t.SetPositionAndRotation(b.curPos, b.curRot);
            b.stamp = t.changeStamp();
        }
        b.showingInterpolated = false;
        // A kinematic body follows its transform, also when a parent carried it; a dynamic one
        // only moves when code moved it (or a parent by code).
        const bool follow = body.isKinematicObject() ? t.changeStamp() != b.stamp : b.codeMoved;
        if (!follow && !body.isKinematicObject()) {
            KeepPose(b, b.curPos, b.curRot);
        }
        const std::uint64_t stamp = t.changeStamp();

        bool moved = false;
        btTransform frame;
        if (follow) {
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
    for (BodyRecord* bp : Ordered(reg)) {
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
            KeepPose(b, b.curPos, b.curRot);  // asleep: nothing moved, unless a parent did
            continue;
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
    // After all writes, so that a dynamic body moved with its parent does not look moved by
    // code. A kinematic body a parent carried keeps its old stamp: it follows at the next push.
    for (const auto& bp : reg.bodies()) {
        if (!bp->body->isKinematicObject()) {
            bp->stamp = bp->rb->transform()->changeStamp();
        }
    }
}

void PoseSync::ShowInterpolated(BodyRegistry& reg, float alpha) {
    const std::vector<BodyRecord*>& order = Ordered(reg);
    NoteCodeMoves(order);
    for (BodyRecord* bp : order) {
        BodyRecord& b = *bp;
        if (b.body->isKinematicObject() || b.codeMoved) {
            continue;  // moved by code since the step; that pose wins
        }
        Transform& t = *b.rb->transform();
        if (b.rb->interpolation() != RigidbodyInterpolation::Interpolate) {
            KeepPose(b, b.showingInterpolated ? b.shownPos : b.curPos,
                     b.showingInterpolated ? b.shownRot : b.curRot);
            b.stamp = t.changeStamp();
            continue;
        }
        b.shownPos = Vector3::Lerp(b.prevPos, b.curPos, alpha);
        b.shownRot = Quaternion::Slerp(b.prevRot, b.curRot, alpha);
        t.SetPositionAndRotation(b.shownPos, b.shownRot);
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
