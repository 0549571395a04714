/*
 * Compares the contacts of the step just finished with the pairs remembered from earlier ones and
 * reports the differences to components. Gather reads the manifolds, stamps each touching pair
 * with the step number and queues an enter or stay; a live pair left without the stamp has parted
 * and gets an exit. Dispatch, called after Gather, delivers the queue to both sides and only then
 * frees the slots of ended pairs. Handlers may destroy objects at any point, so the pair is
 * checked again around the calls.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/Records.h"

namespace engine::detail {
namespace {

/// Solid contacts count while closer than this, so resting bodies do not flicker in and out.
constexpr float kTouchDistance = 0.01f;

// The solver has already changed the velocities by the time contacts are read, so enter and stay
// use the speed from before the step, while an exit uses the current one. A collider without a
// body counts as at rest.
btVector3 VelocityOf(const ColliderRecord* r, bool beforeStep) {
    if (!r->body) {
        return {0, 0, 0};
    }
    return beforeStep ? r->body->preStepVelocity : r->body->body->getLinearVelocity();
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
    // The new number makes every earlier lastStep stale, so no pair needs a flag reset before the
    // scan.
    ++step_;
    events_.clear();
    exits_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        // The contact index tells which part of a compound was hit; the first point speaks for the
        // whole manifold.
        ColliderRecord* r0 = ColliderOf(o0, first.m_index0);
        ColliderRecord* r1 = ColliderOf(o1, first.m_index1);
        if (!r0 || !r1 || r0 == r1 || !r0->layers->Collide(r0->layer, r1->layer)) {
            continue;
        }
        const bool trigger = r0->trigger || r1->trigger;
        if (!trigger && o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) {
            continue;  // solid pairs report only with a dynamic body involved
        }
        // A trigger needs real overlap, while a solid pair also counts across a small gap: a point
        // at distance 0.005 touches for a solid pair but not for a trigger.
        const float limit = trigger ? 0.0f : kTouchDistance;
        bool touching = false;
        for (int k = 0; k < count && !touching; ++k) {
            touching = m->getContactPoint(k).getDistance() <= limit;
        }
        if (!touching) {
            continue;
        }

        // Bullet may report the two objects in either order. Sorting by serial gives one key per
        // pair: serials 7 and 3 are swapped and give (3 << 32) | 7.
        const bool swap = r0->serial > r1->serial;
        ColliderRecord* ra = swap ? r1 : r0;
        ColliderRecord* rb = swap ? r0 : r1;
        const std::uint64_t key = (std::uint64_t{ra->serial} << 32) | rb->serial;
        bool inserted = false;
        const std::uint32_t slot = Acquire(key, inserted);
        Pair& p = pairs_[slot];
        // Handlers of the new kind have not heard of this pair yet, so they get an enter. No exit
        // is sent for the old kind.
        if (!inserted && p.trigger != trigger) {
            inserted = true;  // the pair changed kind: it starts over
        }
        if (inserted) {
            p.a = ra->collider;
            p.b = rb->collider;
            p.serialA = ra->serial;
            p.serialB = rb->serial;
            p.trigger = trigger;
        }
        // One pair can own several manifolds. The first in a step clears the old points and queues
        // the single event; later ones only add points.
        if (p.lastStep != step_) {
            p.lastStep = step_;
            p.exiting = false;
            p.count = 0;
            p.relativeVelocity = FromBt(VelocityOf(rb, true) - VelocityOf(ra, true));
            events_.push_back({slot, inserted ? Phase::Enter : Phase::Stay});
        }
        // Bullet's normal points from body 1 to body 0. After a swap side a is body 1, so the sign
        // turns to keep the normal towards a.
        const float flip = swap ? -1.0f : 1.0f;
        // The limit holds for the pair as a whole: once points is full, further contacts are left
        // out, also those of later manifolds.
        for (int k = 0; k < count && p.count < static_cast<int>(p.points.size()); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > limit) {
                continue;
            }
            Point& out = p.points[static_cast<std::size_t>(p.count++)];
            out.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            out.normal = FromBt(pt.m_normalWorldOnB * flip);
            out.separation = pt.getDistance();
        }
    }
    for (std::uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        Pair& p = pairs_[slot];
        if (!p.live || p.lastStep == step_) {
            continue;
        }
        // Both records must still be linked here, because the velocities below are read through
        // them. The slot stays occupied until Dispatch has delivered the exit.
        if (Registered(p)) {
            p.exiting = true;
            p.count = 0;
            const ColliderRecord* ra = p.a->link_.record;
            const ColliderRecord* rb = p.b->link_.record;
            p.relativeVelocity = FromBt(VelocityOf(rb, false) - VelocityOf(ra, false));
            events_.push_back({slot, Phase::Exit});
            exits_.push_back(slot);
        } else {
            Release(slot);  // a side left the world: no exit callback
        }
    }
}

// Growing pairs_ can move its elements, so take a Pair reference only after this call. A new slot
// has no serials yet; the caller must fill them in before Release, which rebuilds the key from
// them.
std::uint32_t ContactTracker::Acquire(std::uint64_t key, bool& created) {
    std::uint32_t slot = index_.Find(key);
    created = slot == PairIndex::kNone;
    if (!created) {
        return slot;
    }
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    pairs_[slot].live = true;
    index_.Insert(key, slot);
    return slot;
}

void ContactTracker::Release(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    // The key comes from the serials in the pair, so the index entry has to go before the pair is
    // reset.
    index_.Erase(KeyOf(p));
    p = Pair{};  // lets go of the colliders' handles too
    freeSlots_.push_back(slot);
}

bool ContactTracker::Registered(const Pair& p) const {
    const Collider* a = p.a.get();
    const Collider* b = p.b.get();
    // The serials catch a collider whose current record is not the one this pair was made with.
    return a && b && a->link_.record && a->link_.record->serial == p.serialA && b->link_.record &&
           b->link_.record->serial == p.serialB;
}

// Stricter than Registered: an object waiting for destruction is still registered but must not
// receive calls or be passed to them.
bool ContactTracker::Alive(const Pair& p) const {
    return Registered(p) && !world_.IsDestroyPending(*p.a.get()) &&
           !world_.IsDestroyPending(*p.b.get());
}

// The offsets are measured from the Component base, and Deliver adds them to the same base. A
// component without type info shares scratch_, so that result holds only until the next such call.
const ContactTracker::Handlers& ContactTracker::HandlersOf(Component& c) {
    const TypeInfo* type = c.typeInfo();
    if (type) {
        auto it = handlers_.find(type);
        if (it != handlers_.end()) {
            return it->second;
        }
    }
    // Cross-casting is slow; a type's interfaces sit at fixed offsets, so cast once per type.
    Handlers h;
    const char* base = reinterpret_cast<const char*>(&c);
    if (auto* t = dynamic_cast<ITriggerHandler*>(&c)) {
        h.trigger = reinterpret_cast<const char*>(t) - base;
    }
    if (auto* k = dynamic_cast<ICollisionHandler*>(&c)) {
        h.collision = reinterpret_cast<const char*>(k) - base;
    }
    if (!type) {
        scratch_ = h;
        return scratch_;
    }
    return handlers_.emplace(type, h).first->second;
}

void ContactTracker::Deliver(Pair& p, Phase phase, bool toA) {
    // An event queued earlier may be out of date, since a handler for another pair can have
    // removed either side.
    if (!Alive(p)) {
        return;
    }
    Collider* self = toA ? p.a.get() : p.b.get();
    Collider* other = toA ? p.b.get() : p.a.get();
    const ColliderRecord* otherRec = other->link_.record;

    Collision collision;
    if (!p.trigger) {
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.rigidbody = otherRec->body ? otherRec->body->rb : nullptr;
        collision.transform = other->transform();
        // The stored value is b minus a, which is other minus self when a receives it; b needs the
        // opposite sign. The normals below turn likewise, so each side sees them pointing towards
        // itself.
        collision.relativeVelocity = toA ? p.relativeVelocity : -p.relativeVelocity;
        collision.contactCount = p.count;
        for (int k = 0; k < p.count; ++k) {
            const Point& src = p.points[static_cast<std::size_t>(k)];
            ContactPoint& dst = collision.contacts[static_cast<std::size_t>(k)];
            dst.point = src.point;
            dst.normal = toA ? src.normal : -src.normal;
            dst.separation = src.separation;
            dst.thisCollider = self;
            dst.otherCollider = other;
        }
    }

    // The collider's own object, then its body's object when that is another one. Alive()
    // covers both (the body's object is above the collider's) until a handler has run.
    GameObject* receivers[2] = {self->gameObject(), nullptr};
    if (const BodyRecord* body = self->link_.record->body) {
        if (body->rb->gameObject() != receivers[0]) {
            receivers[1] = body->rb->gameObject();
        }
    }
    for (GameObject* go : receivers) {
        // Goes by index and reads the size each time, because a handler may add components and so
        // move the list.
        for (std::size_t k = 0; go && k < go->components().size(); ++k) {
            Component* c = go->components()[k].get();
            const Handlers& h = HandlersOf(*c);
            // Copied out before any handler runs, as the reference may point to the shared
            // scratch_.
            const std::ptrdiff_t offset = p.trigger ? h.trigger : h.collision;
            if (offset < 0) {
                continue;
            }
            if (world_.IsDestroyPending(*c)) {
                continue;
            }
            char* at = reinterpret_cast<char*>(c) + offset;
            if (p.trigger) {
                auto* handler = reinterpret_cast<ITriggerHandler*>(at);
                switch (phase) {
                    case Phase::Enter:
                        handler->OnTriggerEnter(*other);
                        break;
                    case Phase::Stay:
                        handler->OnTriggerStay(*other);
                        break;
                    case Phase::Exit:
                        handler->OnTriggerExit(*other);
                        break;
                }
            } else {
                auto* handler = reinterpret_cast<ICollisionHandler*>(at);
                switch (phase) {
                    case Phase::Enter:
                        handler->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        handler->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        handler->OnCollisionExit(collision);
                        break;
                }
            }
            // The handler may have destroyed or deactivated either side (this object too).
            if (!Alive(p)) {
                return;
            }
        }
    }
}

void ContactTracker::Dispatch() {
    // Handlers cannot start pairs (only Gather does), so the slots stay put meanwhile.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        Deliver(pairs_[e.slot], e.phase, true);
        // Checks the pair again, so b hears nothing if a's handler has just removed either side.
        Deliver(pairs_[e.slot], e.phase, false);
    }
    events_.clear();
    for (std::uint32_t slot : exits_) {
        // Released only now because Deliver still reads the pair's points and velocity. The test
        // skips a slot that no longer holds an ending pair.
        if (pairs_[slot].live && pairs_[slot].exiting) {
            Release(slot);
        }
    }
    exits_.clear();
}

}  // namespace engine::detail
