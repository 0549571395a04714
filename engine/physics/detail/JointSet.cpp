/*
 * Keeps one record per registered joint and turns it into a Bullet constraint in two stages. Add,
 * Changed, DropJointsOf and MarkDirty only leave records dirty; Flush then calls Build for those
 * not broken. A record that cannot be built yet stays dirty and is tried again at the next Flush.
 * CollectBroken is meant to run after a step, when the solver may have disabled constraints.
 */
#include "engine/physics/detail/JointSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/JointFactory.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine::detail {

void JointSet::Add(Joint& j) {
    if (j.link_.record) {
        return;
    }
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    rec->world = &owner_;
    rec->index = joints_.size();
    j.link_.record = rec.get();
    joints_.push_back(std::move(rec));
}

void JointSet::Remove(Joint& j) {
    JointRecord* r = j.link_.record;
    if (!r) {
        return;
    }
    // The constraint must leave the dynamics world before the record that owns it is destroyed.
    Drop(*r);
    j.link_.record = nullptr;
    const std::size_t i = r->index;
    if (i + 1 != joints_.size()) {
        // The last record fills the gap, so removal is constant time but order is not kept:
        // removing index 1 of 4 moves record 3 to index 1.
        joints_[i] = std::move(joints_.back());
        joints_[i]->index = i;
    }
    joints_.pop_back();
}

void JointSet::Changed(Joint& j) {
    if (JointRecord* r = j.link_.record) {
        r->dirty = true;
        r->broken = false;
    }
}

void JointSet::Drop(JointRecord& j) {
    if (j.constraint) {
        // The world holds a plain pointer, so it must let go before the constraint is freed.
        dynamics_.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = nullptr;
    j.b = nullptr;
}

void JointSet::DropJointsOf(BodyRecord& b) {
    for (auto& j : joints_) {
        if (j->a == &b || j->b == &b) {
            Drop(*j);
            j->dirty = true;
        }
    }
}

void JointSet::MarkDirty(BodyRecord& b) {
    for (auto& j : joints_) {
        if (j->a == &b || j->b == &b) {
            j->dirty = true;
        }
    }
}

void JointSet::Build(JointRecord& j, float dt) {
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    BodyRecord* a = own ? own->link_.record : nullptr;
    if (!a) {
        WarnOnce(joint.link_.warned, kWarnJoint, joint,
                 "needs a Rigidbody on its object; inactive until it has one");
        return;
    }
    Rigidbody* other = joint.connectedBody_.get();
    BodyRecord* b = other ? other->link_.record : nullptr;
    if (other && !b) {
        return;  // the connected body is not simulated right now; wait for it
    }
    Drop(j);
    // Cleared before the own-body check, so a joint connected to itself is not retried at every
    // flush.
    j.dirty = false;
    if (b == a) {
        WarnOnce(joint.link_.warned, kWarnJoint, joint, "is connected to its own body");
        return;
    }
    j.constraint = JointFactory::Create(joint, *a, b, dt);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    dynamics_.addConstraint(j.constraint.get(), !joint.enableCollision_);
    j.a = a;
    j.b = b;
    a->body->activate(true);
    if (b) {
        b->body->activate(true);
    }
}

void JointSet::Flush(float dt) {
    for (auto& j : joints_) {
        if (j->dirty && !j->broken) {
            Build(*j, dt);
        }
    }
}

void JointSet::CollectBroken() {
    for (auto& j : joints_) {
        // Bullet disables a constraint whose impulse exceeds its breaking threshold.
        if (j->constraint && !j->constraint->isEnabled() && !j->broken) {
            j->broken = true;
            Drop(*j);
            Log::Info("Physics: the joint on '{}' broke", ObjectPath(j->joint->gameObject()));
            Object::Destroy(j->joint);
        }
    }
}

void JointSet::Clear() {
    for (auto& j : joints_) {
        Drop(*j);
        // With the back-pointer cleared, a later Remove does nothing and Add can register the
        // joint again.
        j->joint->link_.record = nullptr;
    }
    joints_.clear();
}

}  // namespace engine::detail
