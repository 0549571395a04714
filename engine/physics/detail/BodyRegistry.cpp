/*
 * Mirrors colliders and rigid bodies into a Bullet world. Adding or changing a collider queues its
 * record in pending_; Flush then has Resolve place it as a static object, a compound part, a
 * trigger or a wheel, rebuilds the dirty compounds and finally flushes the joints. Bodies enter
 * the world at once in AddBody, and Detach takes a collider's placement back and queues it again.
 * Removed records are parked with their Bullet objects for reuse until they are forgotten or the
 * registry is cleared. Queued changes do not reach the world before the next Flush.
 */
#include "engine/physics/detail/BodyRegistry.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodySetup.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {
namespace {

constexpr float kFriction = 0.6f;
// Bullet lets a body drift towards sleep only while both its linear and its angular speed are
// below these thresholds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Constant-time removal that does not keep the order: taking index 1 out of four records moves the
// record at 3 into place 1 and corrects its index. Unless the caller has moved the pointer out
// first, as MoveRecord does, this destroys the record.
template <typename T>
void SwapRemove(std::vector<std::unique_ptr<T>>& v, T* rec) {
    const std::size_t i = rec->index;
    if (i + 1 != v.size()) {
        v[i] = std::move(v.back());
        v[i]->index = i;
    }
    v.pop_back();
}

/// Moves a record from one list to the end of another (each record knows its place).
template <typename T>
T* MoveRecord(std::vector<std::unique_ptr<T>>& from, T* rec, std::vector<std::unique_ptr<T>>& to) {
    std::unique_ptr<T> kept = std::move(from[rec->index]);
    SwapRemove(from, rec);
    rec->index = to.size();
    to.push_back(std::move(kept));
    return rec;
}

/// A fresh Bullet object in the memory of a used one: nothing of its last stay in the world
/// (velocities, forces, flags, sleep timers) carries over, and no allocation is made.
template <typename T, typename... Args>
void Renew(T& object, Args&&... args) {
    // The object must already be out of the world: the constructor resets its broadphase handle
    // and world index, so Bullet could no longer remove it properly.
    object.~T();
    new (&object) T(std::forward<Args>(args)...);
}

// Keeps the order of the remaining records and does nothing when the record is not in the list.
void Erase(std::vector<ColliderRecord*>& v, ColliderRecord* r) {
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

/// The nearest Rigidbody on the collider's object or a parent.
Rigidbody* NearestBody(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            return rb;
        }
    }
    return nullptr;
}

}  // namespace

BodyRegistry::BodyRegistry(PhysicsWorld& owner, btDiscreteDynamicsWorld& dynamics,
                           const LayerMatrix& layers)
    : owner_(owner), dynamics_(dynamics), layers_(layers), joints_(owner, dynamics) {}

BodyRegistry::~BodyRegistry() {
    Clear();
}

// ---- colliders ------------------------------------------------------------------------------

void BodyRegistry::AddCollider(Collider& c) {
    if (c.link_.record) {
        return;
    }
    if (c.link_.parked && c.link_.parked->world != &owner_) {
        c.link_.parked->world->Forget(c);  // kept by another physics world
    }
    ColliderRecord* r = nullptr;
    // Parked records return with their memory. Whatever is not carried over below falls back to
    // its default, so role, body and moved state start afresh; the index is carried because
    // MoveRecord has just set it.
    if (ColliderRecord* kept = c.link_.parked) {
        c.link_.parked = nullptr;
        r = MoveRecord(parkedColliders_, kept, colliders_);
        // A fresh record around the kept Bullet objects and the capacity of its lists.
        ColliderRecord fresh;
        fresh.shape = std::move(r->shape);
        fresh.desc = r->desc;
        fresh.shapeTrigger = r->shapeTrigger;
        fresh.object = std::move(r->object);
        fresh.index = r->index;
        *r = std::move(fresh);
    } else {
        auto rec = std::make_unique<ColliderRecord>();
        r = rec.get();
        r->index = colliders_.size();
        colliders_.push_back(std::move(rec));
    }
    r->collider = &c;
    r->world = &owner_;
    r->layers = &layers_;
    r->serial = ++nextSerial_;  // pairs of its last registration do not carry over
    c.link_.record = r;
    pending_.push_back(r);
}

void BodyRegistry::RemoveCollider(Collider& c) {
    ColliderRecord* r = c.link_.record;
    if (!r) {
        return;
    }
    Detach(*r);
    // Detach has just queued the record as pending. It must come off that list before it is
    // parked, or the next Flush would place a collider that was removed.
    Erase(pending_, r);
    c.link_.record = nullptr;
    c.link_.parked = MoveRecord(colliders_, r, parkedColliders_);
}

void BodyRegistry::ForgetCollider(Collider& c) {
    ColliderRecord* r = c.link_.parked;
    // A collider parked by another registry is left alone, as its index refers to that registry's
    // list.
    if (!r || r->world != &owner_) {
        return;
    }
    c.link_.parked = nullptr;
    SwapRemove(parkedColliders_, r);  // frees its shape and collision object (out of the world)
}

// Any change is handled by taking the placement back, so the next Flush works out shape, layer,
// owner and role from scratch. A collider still pending needs nothing more.
void BodyRegistry::ColliderChanged(Collider& c) {
    if (c.link_.record) {
        Detach(*c.link_.record);
    }
}

void BodyRegistry::ColliderChanged(ColliderRecord& r) {
    Detach(r);
}

void BodyRegistry::Detach(ColliderRecord& r) {
    switch (r.role) {
        // Already queued; returning here keeps a record from entering pending_ twice.
        case ColliderRole::Pending:
            return;
        case ColliderRole::Static:
            dynamics_.removeCollisionObject(r.object.get());
            if (r.moved) {
                // moved_ holds plain pointers, so the entry must go along with the placement.
                Erase(moved_, &r);
                r.moved = false;
            }
            break;
        case ColliderRole::Trigger:
            dynamics_.removeCollisionObject(r.object.get());
            Erase(r.body->triggers, &r);
            break;
        case ColliderRole::Part:
            // The compound must let go of the shape before it is freed.
            Erase(r.body->parts, &r);
            RebuildCompound(*r.body);
            // Woken because the lost part may have been what the body was resting on.
            r.body->body->activate(true);
            break;
        case ColliderRole::Wheel:
            if (r.body) {
                Erase(r.body->wheels, &r);
            }
            break;
    }
    // The shape and collision object stay with the record for its next placement.
    r.body = nullptr;
    r.role = ColliderRole::Pending;
    pending_.push_back(&r);
}

bool BodyRegistry::BuildShape(ColliderRecord& r) {
    const Vector3 scale = r.collider->transform()->lossyScale();
    r.scale = scale;
    const ShapeDesc shapeDesc = r.collider->BuildShape(scale);
    const bool trigger = r.collider->isTrigger_;
    // Nothing holds the old shape here: its object is out of the world, its compound let go.
    if (!r.shape || r.shapeTrigger != trigger || !SameShape(r.desc, shapeDesc)) {
        // Reached for a first shape, a flipped trigger flag or a changed description. Otherwise
        // the old Bullet shape is kept, so switching a collider off and on builds none.
        r.shape = CreateShape(shapeDesc, trigger);
        r.desc = shapeDesc;
        r.shapeTrigger = trigger;
    }
    r.shape->setUserPointer(&r);
    r.volume = shapeDesc.volume;
    r.shapeDirty = false;
    return true;
}

// Turns a pending record into a placed one. Layer and transform stamp are read afresh, and the
// owner is the record of the nearest Rigidbody. If that Rigidbody is not registered, the collider
// has no owner: the search does not go on to a farther parent.
void BodyRegistry::Resolve(ColliderRecord& r) {
    Collider& c = *r.collider;
    r.trigger = c.isTrigger_;
    r.layer = c.gameObject()->layer();
    r.stamp = c.transform()->changeStamp();
    Rigidbody* rb = NearestBody(c);
    BodyRecord* owner = rb ? rb->link_.record : nullptr;
    // A collider without volume gets neither shape nor collision object; it is only listed with
    // its body, if it has one.
    if (!c.HasVolume()) {
        r.role = ColliderRole::Wheel;
        r.body = owner;
        if (owner) {
            owner->wheels.push_back(&r);
        }
        return;
    }
    BuildShape(r);
    btTransform pose;
    if (!ColliderPose(c, pose)) {
        WarnOnce(c.link_.warned, kWarnPose, c, "non-finite transform; placed at the origin");
        pose.setIdentity();
    }
    if (owner && !r.trigger) {
        btTransform frame;
        // If the object's transform gives no usable pose, the offset is measured from the pose the
        // body has in the simulation.
        if (!ObjectPose(*owner->rb->transform(), frame)) {
            frame = FramePose(*owner);
        }
        r.offset = frame.inverse() * pose;
        r.role = ColliderRole::Part;
        r.body = owner;
        owner->parts.push_back(&r);
        // Only marked here, so a body that gains ten parts in one Flush has its compound rebuilt
        // once.
        owner->compoundDirty = true;
    } else if (owner) {
        // Contact response is a flag of a whole collision object, so a trigger needs an object of
        // its own and cannot join the solid compound.
        r.role = ColliderRole::Trigger;
        r.body = owner;
        owner->triggers.push_back(&r);
        AddObject(r, true, pose);
    } else {
        r.role = ColliderRole::Static;
        AddObject(r, false, pose);
        MarkMoved(r);  // awake for its first step, so that sleeping bodies inside it count
    }
}

void BodyRegistry::AddObject(ColliderRecord& r, bool attached, const btTransform& pose) {
    if (r.object) {
        // A proxy still in the broadphase has to be removed before Renew wipes the handle that
        // leads to it.
        if (r.object->getBroadphaseHandle()) {
            dynamics_.removeCollisionObject(r.object.get());
        }
        Renew(*r.object);
    } else {
        r.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject* o = r.object.get();
    o->setCollisionShape(r.shape.get());
    o->setUserPointer(&r);
    o->setUserIndex(kColliderObject);
    int flags =
        attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    o->setCollisionFlags(flags);
    o->setFriction(kFriction);
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    dynamics_.addCollisionObject(o, kObjectGroup, kObjectMask);
    // Bullet skips a pair when both objects are inactive, so a resting static collider causes no
    // narrowphase work against sleeping bodies. A trigger on a body is kept active throughout.
    o->forceActivationState(attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// ---- bodies ---------------------------------------------------------------------------------

void BodyRegistry::AddBody(Rigidbody& rb) {
    if (rb.link_.record) {
        return;
    }
    if (rb.link_.parked && rb.link_.parked->world != &owner_) {
        rb.link_.parked->world->Forget(rb);  // kept by another physics world
    }
    BodyRecord* rec = nullptr;
    if (BodyRecord* kept = rb.link_.parked) {
        rb.link_.parked = nullptr;
        rec = MoveRecord(parkedBodies_, kept, bodies_);
        // A fresh record around the kept compound, rigid body and lists' capacity.
        BodyRecord fresh;
        fresh.compound = std::move(rec->compound);
        fresh.body = std::move(rec->body);
        fresh.parts = std::move(rec->parts);
        fresh.triggers = std::move(rec->triggers);
        fresh.wheels = std::move(rec->wheels);
        fresh.parts.clear();
        fresh.triggers.clear();
        fresh.wheels.clear();
        fresh.index = rec->index;
        *rec = std::move(fresh);
    } else {
        auto made = std::make_unique<BodyRecord>();
        rec = made.get();
        rec->index = bodies_.size();
        // Built without Bullet's dynamic AABB tree for the children.
        rec->compound = std::make_unique<btCompoundShape>(false);
        bodies_.push_back(std::move(made));
    }
    BodyRecord& b = *rec;
    b.rb = &rb;
    b.world = &owner_;
    // The record keeps its own copy of the centre-of-mass settings, which BodyChanged compares
    // with the component to see whether a rebuild is due.
    b.customCom = rb.customCom_;
    b.com = rb.customCom_ ? rb.com_ : Vector3::zero();
    // The mass must not be zero here, as Bullet would construct the body as a static one.
    // RebuildCompound calls UpdateMass once there are parts.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = kFriction;
    if (b.body) {
        Renew(*b.body, info);
    } else {
        b.body = std::make_unique<btRigidBody>(info);
    }
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);

    btTransform frame;
    if (!ObjectPose(*rb.transform(), frame)) {
        WarnOnce(rb.link_.warned, kWarnPose, rb, "non-finite transform; placed at the origin");
        frame.setIdentity();
    }
    // Bullet's body origin is the centre of mass, not the object's origin, so the object's pose is
    // converted before it is set.
    const btTransform solver = SolverPose(b, frame);
    b.body->setWorldTransform(solver);
    b.body->setInterpolationWorldTransform(solver);
    b.lastGood = solver;
    // Previous and current pose start out equal, so a new body shows no movement from an older
    // place.
    b.prevPos = b.curPos = FromBt(frame.getOrigin());
    b.prevRot = b.curRot = FromBt(frame.getRotation());

    rb.link_.record = &b;
    BodySetup::Apply(b, dynamics_, dt_);
    dynamics_.addRigidBody(b.body.get(), kObjectGroup, kObjectMask);
    BodySetup::Apply(b, dynamics_,
                     dt_);  // activation states are only kept once the body is in the world
    if (!rb.isKinematic_) {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    b.stamp = rb.transform()->changeStamp();

    // Colliders already placed below this object may now belong to it.
    ClaimPlacedBelow(*rb.transform(), b);
}

// Detaches each placed collider in the active subtree that does not belong to this body yet,
// leaving the choice of owner to Resolve. Colliders under a nearer Rigidbody are detached too, and
// the next Flush gives them back to it. Pending ones are skipped because they will be resolved
// anyway.
void BodyRegistry::ClaimPlacedBelow(const Transform& t, const BodyRecord& b) {
    const GameObject& go = *t.gameObject();
    if (!go.activeInHierarchy() && !go.isAsset()) {
        return;
    }
    for (const auto& component : go.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        ColliderRecord* r = c ? c->link_.record : nullptr;
        if (r && r->role != ColliderRole::Pending && r->body != &b) {
            Detach(*r);
        }
    }
    for (const Transform* child : t.children()) {
        ClaimPlacedBelow(*child, b);
    }
}

void BodyRegistry::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.link_.record;
    if (!b) {
        return;
    }
    // Joints go first, since a Bullet constraint refers to the rigid bodies it connects.
    joints_.DropJointsOf(*b);
    dynamics_.removeRigidBody(b->body.get());  // first: it may use a part's shape directly
    b->body->setCollisionShape(b->compound.get());
    while (b->compound->getNumChildShapes() > 0) {
        b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
    }
    // Parts are reset by hand because Detach would rebuild the compound once for every part.
    for (ColliderRecord* p : b->parts) {
        p->body = nullptr;  // its shape stays with it: the compound has let go
        p->role = ColliderRole::Pending;
        pending_.push_back(p);
    }
    b->parts.clear();
    while (!b->triggers.empty()) {
        Detach(*b->triggers.back());  // takes it off the list
    }
    while (!b->wheels.empty()) {
        Detach(*b->wheels.back());
    }
    // A body that comes back starts at rest at its transform.
    rb.velocity_ = Vector3::zero();
    rb.angularVelocity_ = Vector3::zero();
    rb.link_.record = nullptr;
    rb.link_.parked = MoveRecord(bodies_, b, parkedBodies_);
}

void BodyRegistry::ForgetBody(Rigidbody& rb) {
    BodyRecord* b = rb.link_.parked;
    if (!b || b->world != &owner_) {
        return;
    }
    rb.link_.parked = nullptr;
    SwapRemove(parkedBodies_, b);  // its rigid body is out of the world, its compound empty
}

void BodyRegistry::BodyChanged(Rigidbody& rb) {
    BodyRecord* b = rb.link_.record;
    if (!b) {
        return;
    }
    BodySetup::Apply(*b, dynamics_, dt_);
    // Parts are placed relative to the centre of mass, so moving it takes a full rebuild; for
    // other settings Apply is enough.
    if (rb.customCom_ != b->customCom || (rb.customCom_ && !(rb.com_ == b->com))) {
        b->customCom = rb.customCom_;
        RebuildCompound(*b);
    }
}

// A custom centre wins; otherwise it is the mean of the part origins weighted by volume. A part of
// volume 1 at x = 0 and one of volume 3 at x = 4 give 12 / 4 = 3. With no parts or no volume it is
// the object's origin.
void BodyRegistry::UpdateCenterOfMass(BodyRecord& b) {
    if (b.rb->customCom_) {
        b.com = b.rb->com_;
        return;
    }
    btVector3 sum(0, 0, 0);
    float weight = 0.0f;
    for (const ColliderRecord* p : b.parts) {
        sum += p->offset.getOrigin() * p->volume;
        weight += p->volume;
    }
    b.com = weight > 0.0f ? FromBt(sum / weight) : Vector3::zero();
}

// Refills the compound from the body's parts and keeps the object where it is while its centre of
// mass may move. It also chooses the shape the body collides with and refreshes layer bits, mass
// and bounds. Detach, BodyChanged and Flush all come through here.
void BodyRegistry::RebuildCompound(BodyRecord& b) {
    btRigidBody& body = *b.body;
    btCollisionShape* before = body.getCollisionShape();
    // Parts' shapes may be rebuilt below; the body must not point at one meanwhile.
    body.setCollisionShape(b.compound.get());
    // Both poses must be taken while b.com is still the old centre. For an unrotated object at x =
    // 10 whose centre moves from 0 to 2, the frame stays at 10 and the body is set to 12 at the
    // end.
    const btTransform frame = FramePose(b);
    const btTransform interpFrame = body.getInterpolationWorldTransform() *
                                    btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
    while (b.compound->getNumChildShapes() > 0) {
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    for (ColliderRecord* p : b.parts) {
        if (p->shapeDirty || !p->shape) {
            BuildShape(*p);
        }
    }
    UpdateCenterOfMass(b);
    // Shifts every part by the negated centre, so the compound's origin falls on the centre of
    // mass.
    const btTransform toCom(btQuaternion::getIdentity(), ToBt(-b.com));
    b.layerBits = 0;
    for (ColliderRecord* p : b.parts) {
        b.compound->addChildShape(toCom * p->offset, p->shape.get());
        // Collects the layers of all parts in one mask: parts on layers 0 and 3 give 1 + 8 = 9.
        b.layerBits |= 1u << p->layer;
    }
    const btTransform single =
        b.parts.size() == 1 ? toCom * b.parts[0]->offset : btTransform::getIdentity();
    // A lone part that sits on the centre of mass unrotated can be used without the compound
    // around it. The absolute value is needed because q and -q are the same rotation, so w near -1
    // counts as unrotated too.
    b.direct = b.parts.size() == 1 && single.getOrigin().length2() < 1e-12f &&
               std::fabs(single.getRotation().w()) > 1.0f - 1e-6f;
    btCollisionShape* shape = b.direct ? b.parts[0]->shape.get() : b.compound.get();
    body.setCollisionShape(shape);
    if (shape != before) {
        if (body.isInWorld()) {
            // Cached collision algorithms know the old shape; make the pairs start over.
            dynamics_.getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                          dynamics_.getDispatcher());
        }
    }
    BodySetup::UpdateMass(b);
    body.setWorldTransform(SolverPose(b, frame));
    body.setInterpolationWorldTransform(SolverPose(b, interpFrame));
    if (body.isInWorld()) {
        // The shape or its centre may have changed, so the broadphase bounds are refreshed at
        // once.
        dynamics_.updateSingleAabb(&body);
    }
    b.compoundDirty = false;
    joints_.MarkDirty(b);  // joint frames live in the centre-of-mass frame
}

// ---- flush and teardown ---------------------------------------------------------------------

void BodyRegistry::Flush(float dt) {
    // A zero or negative step leaves the last step length in use, while the queues below are still
    // worked off.
    if (dt > 0.0f && dt != dt_) {
        dt_ = dt;
        for (auto& b : bodies_) {
            BodySetup::Apply(*b, dynamics_, dt_);  // drag depends on the step length
        }
    }
    while (!pending_.empty()) {
        ColliderRecord* r = pending_.back();
        pending_.pop_back();
        if (r->role == ColliderRole::Pending) {
            Resolve(*r);
        }
    }
    // Runs after the queue is empty, so each compound sees its full list of parts. Joints follow
    // last because a rebuild marks them dirty.
    for (auto& b : bodies_) {
        if (b->compoundDirty) {
            RebuildCompound(*b);
        }
    }
    joints_.Flush(dt_);
}

// Puts a static collider on the moved list once and wakes it, but refreshes its bounds on every
// call, as it may have moved again.
void BodyRegistry::MarkMoved(ColliderRecord& r) {
    if (!r.moved) {
        r.moved = true;
        moved_.push_back(&r);
        r.object->forceActivationState(ACTIVE_TAG);
    }
    dynamics_.updateSingleAabb(r.object.get());
}

// Resets the links of every collider and body, parked ones included, because the components may
// outlive these records and would be left with dangling pointers.
void BodyRegistry::Clear() {
    joints_.Clear();
    for (auto& r : colliders_) {
        if (r->object) {
            dynamics_.removeCollisionObject(r->object.get());
        }
        r->collider->link_.record = nullptr;
    }
    for (auto& b : bodies_) {
        // The compound holds plain pointers to the parts' shapes, so it is emptied before the
        // collider records that own them are destroyed.
        while (b->compound->getNumChildShapes() > 0) {
            b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
        }
        dynamics_.removeRigidBody(b->body.get());
        b->rb->link_.record = nullptr;
    }
    for (auto& r : parkedColliders_) {
        r->collider->link_.parked = nullptr;
    }
    for (auto& b : parkedBodies_) {
        b->rb->link_.parked = nullptr;
    }
    // Records are freed only now, with every body out of the world: a body may have been using a
    // part's shape directly.
    colliders_.clear();
    parkedColliders_.clear();
    pending_.clear();
    moved_.clear();
    bodies_.clear();
    parkedBodies_.clear();
}

}  // namespace engine::detail
