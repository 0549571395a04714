/*
 * Runs Bullet for one World: components register through Add, Remove, Forget and Changed, which
 * hand over to the body registry and its joints. Each fixed step pushes transforms into Bullet,
 * simulates wheels and bodies, pulls poses back and then dispatches contacts. Between steps,
 * interpolating bodies are shown at a blended pose. Ray queries share one filtered cast; the
 * public one synchronizes transforms first, while CastRay relies on its caller for that.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BodyRegistry.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PoseSync.h"
#include "engine/physics/detail/TriggerOverlap.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

constexpr float kMaxRayLength = 1.0e6f;

/// Closest hit along a ray, filtered per collider (a body's compound children included).
struct RayQuery final : btCollisionWorld::RayResultCallback {
    RayQuery(std::uint32_t mask, bool triggers, const BodyRecord* ignore)
        : mask(mask), triggers(triggers), ignore(ignore) {}

    // Coarse test before any shape is touched. A body passes if layerBits shares one bit with the
    // mask, so 0b101 against 0b100 passes even though some of its children may be on an unwanted
    // layer; addSingleResult settles that. Objects of neither kind are never hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == detail::kBodyObject) {
            const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
            return b != ignore && (b->layerBits & mask) != 0;
        }
        if (o->getUserIndex() == detail::kColliderObject) {
            const auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
            return (triggers || !r->trigger) && (!ignore || r->body != ignore) &&
                   ((mask >> r->layer) & 1u);
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& res, bool normalInWorld) override {
        int child = -1;
        // For compound shapes Bullet reports a shape part of -1 and puts the child index in the
        // triangle index. For other shapes child stays -1.
        if (res.m_localShapeInfo && res.m_localShapeInfo->m_shapePart == -1) {
            child = res.m_localShapeInfo->m_triangleIndex;
        }
        ColliderRecord* r = detail::ColliderOf(res.m_collisionObject, child);
        if (!r || !((mask >> r->layer) & 1u)) {
            // Returning the current fraction unchanged keeps the ray at its present length, so a
            // filtered child does not hide something behind it.
            return m_closestHitFraction;  // skip this child, keep looking
        }
        // Shortening the fraction makes Bullet discard farther candidates, so the last accepted
        // record is the closest.
        m_closestHitFraction = res.m_hitFraction;
        m_collisionObject = res.m_collisionObject;
        record = r;
        normal = normalInWorld
                     ? res.m_hitNormalLocal
                     : res.m_collisionObject->getWorldTransform().getBasis() * res.m_hitNormalLocal;
        return res.m_hitFraction;
    }

    std::uint32_t mask;
    bool triggers;
    const BodyRecord* ignore;
    ColliderRecord* record = nullptr;
    btVector3 normal{0, 1, 0};
};

}  // namespace

// Member order matters: C++ constructs in declaration order and destroys in reverse. The
// dispatcher needs config, dynamics needs the four members before it, and filter and registry take
// layers. On destruction contacts and registry go before the dynamics world they work with.
struct PhysicsWorld::Impl {
    bool worldEnded = false;  ///< let go of the world (WorldEnding)
    Impl(World& w, PhysicsWorld& self)
        : world(w),
          dispatcher(&config),
          dynamics(&dispatcher, &broadphase, &solver, &config),
          filter(layers),
          registry(self, dynamics, layers),
          contacts(w) {
        dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders only move when code moves them, and then we update them ourselves.
        dynamics.setForceUpdateAllAabbs(false);
        detail::InstallChildShapeFilter();
        triggerOverlaps.Register(dispatcher);
    }

    // Leaves hit untouched on a miss, so both callers clear it first.
    bool Cast(Vector3 from, Vector3 to, std::uint32_t mask, bool triggers, const BodyRecord* ignore,
              RaycastHit& hit) {
        RayQuery q(mask, triggers, ignore);
        // GJK casts land on the surface; the default sub-simplex cast can stop a margin short.
        q.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        const btVector3 a = detail::ToBt(from);
        const btVector3 b = detail::ToBt(to);
        dynamics.rayTest(a, b, q);
        if (!q.record) {
            return false;
        }
        const float length = (b - a).length();
        hit.collider = q.record->collider;
        hit.rigidbody = q.record->body ? q.record->body->rb : nullptr;
        hit.transform = hit.collider->transform();
        // The fraction runs from 0 at the start to 1 at the end: on a ray of length 100, a
        // fraction of 0.25 gives a distance of 25 and a point a quarter of the way along.
        hit.point = detail::FromBt(a.lerp(b, q.m_closestHitFraction));
        hit.normal = detail::FromBt(q.normal).normalized();
        hit.distance = q.m_closestHitFraction * length;
        return true;
    }

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    detail::TriggerOverlapFuncs triggerOverlaps;
    detail::LayerMatrix layers;
    detail::OverlapFilter filter;
    detail::BodyRegistry registry;
    detail::ContactTracker contacts;
    bool queriesHitTriggers = true;
};

// The allocator goes in before the Bullet objects of Impl ask for their first memory.
PhysicsWorld::PhysicsWorld(World& world)
    : impl_((BulletMemory::Install(), std::make_unique<Impl>(world, *this))) {
    if (world.GetService<PhysicsWorld>()) {
        Log::Warning("Physics: the world already had a PhysicsWorld; the new one replaces it");
    }
    world.SetService<PhysicsWorld>(this);
    world.AddSystem(this);
    // Components enabled before physics was installed register now; bodies first.
    world.ForEachObject([this](GameObject& go) {
        if (!go.isAsset() && go.activeInHierarchy()) {
            for (Rigidbody* rb : go.GetComponents<Rigidbody>()) {
                Add(*rb);
            }
        }
    });
    // A separate pass is needed because a collider's Rigidbody may sit on a parent that is visited
    // later, and a joint may connect to a body on any object. Only colliders are also checked for
    // being enabled.
    world.ForEachObject([this](GameObject& go) {
        if (go.isAsset() || !go.activeInHierarchy()) {
            return;
        }
        for (Collider* c : go.GetComponents<Collider>()) {
            if (c->isActiveAndEnabled()) {
                Add(*c);
            }
        }
        for (Joint* j : go.GetComponents<Joint>()) {
            Add(*j);
        }
    });
}

PhysicsWorld::~PhysicsWorld() {
    WorldEnding();
}

void PhysicsWorld::WorldEnding() {
    // Reached from the world's end or from the destructor, whichever comes first. The flag makes
    // the second call return before it touches a World that may already be gone.
    if (impl_->worldEnded) {
        return;
    }
    impl_->worldEnded = true;
    impl_->registry.Clear();
    World& w = impl_->world;
    // A newer PhysicsWorld may have taken over the service, in which case its entry must stay.
    if (w.GetService<PhysicsWorld>() == this) {
        w.SetService<PhysicsWorld>(nullptr);
    }
    w.RemoveSystem(this);
}

World& PhysicsWorld::world() const {
    return impl_->world;
}

Vector3 PhysicsWorld::gravity() const {
    return detail::FromBt(impl_->dynamics.getGravity());
}

void PhysicsWorld::gravity(Vector3 g) {
    if (!g.IsFinite()) {
        Log::Warning("Physics: ignored a non-finite gravity");
        return;
    }
    impl_->dynamics.setGravity(detail::ToBt(g));
    // Bullet does not move sleeping bodies, so every registered body is woken after the change.
    for (const auto& b : impl_->registry.bodies()) {
        b->body->activate(true);
    }
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}

void PhysicsWorld::queriesHitTriggers(bool on) {
    impl_->queriesHitTriggers = on;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics: IgnoreLayerCollision({}, {}): layers are 0-31", layer1, layer2);
        return;
    }
    // Nothing changes when the matrix already agrees, which avoids rebuilding every pair and
    // waking every object.
    if (impl_->layers.Collide(layer1, layer2) == !ignore) {
        return;
    }
    impl_->layers.Ignore(layer1, layer2, ignore);
    // Pairs the broadphase already holds were filtered under the old matrix: drop them and
    // pair every object again under the new one.
    btOverlappingPairCache* cache = impl_->dynamics.getPairCache();
    btCollisionObjectArray& objects = impl_->dynamics.getCollisionObjectArray();
    // All pairs are dropped before any is rebuilt. In a single loop, a pair recreated while
    // handling its first object would be removed again when the second one's turn came.
    for (int i = 0; i < objects.size(); ++i) {
        cache->removeOverlappingPairsContainingProxy(objects[i]->getBroadphaseHandle(),
                                                     &impl_->dispatcher);
    }
    for (int i = 0; i < objects.size(); ++i) {
        btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        // The bounds are the ones the proxy already has. The forced variant is needed because an
        // ordinary update may skip the pair search when the box has not moved.
        impl_->broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax,
                                             &impl_->dispatcher);
        objects[i]->activate(true);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        // An invalid layer reads as not ignored and, unlike in the setter, is not logged.
        return false;
    }
    return !impl_->layers.Collide(layer1, layer2);
}

void PhysicsWorld::SyncTransforms() {
    detail::BodyRegistry& reg = impl_->registry;
    reg.Flush(reg.stepLength());
    detail::PoseSync::Push(reg, false);
    reg.Flush(reg.stepLength());
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    const Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is rejected together with zero and
    // negative ones.
    if (!origin.IsFinite() || !dir.IsFinite() || dir.sqrMagnitude() == 0.0f ||
        !(maxDistance > 0.0f)) {
        return false;
    }
    const float length =
        std::isfinite(maxDistance) ? std::min(maxDistance, kMaxRayLength) : kMaxRayLength;
    SyncTransforms();
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && impl_->queriesHitTriggers);
    // The cast to unsigned keeps the bits, so -1 selects all 32 layers. The default mask, ~4, has
    // bit 2 clear and therefore skips layer 2.
    return impl_->Cast(origin, origin + dir * length, static_cast<std::uint32_t>(layerMask),
                       hitTriggers, nullptr, hit);
}

// Never reports triggers and does not synchronize transforms or bounds; Step refreshes the bounds
// before wheels simulate. An ignored body without a registration excludes nothing.
bool PhysicsWorld::CastRay(Vector3 from, Vector3 to, int layerMask, const Rigidbody* ignore,
                           RaycastHit& hit) {
    hit = RaycastHit{};
    const BodyRecord* skip = ignore ? ignore->link_.record : nullptr;
    return impl_->Cast(from, to, static_cast<std::uint32_t>(layerMask), false, skip, hit);
}

// The order is part of the contract. Transforms and pending changes go in before the simulation,
// and velocities are captured before the solver alters them, since collision callbacks report the
// closing velocity. Contacts are dispatched last, when Bullet has finished and poses have been
// pulled back.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    detail::BodyRegistry& reg = impl_->registry;
    detail::PoseSync::Push(reg, true);
    reg.Flush(dt);
    detail::PoseSync::WakeAroundMoved(reg, impl_->dispatcher);
    detail::PoseSync::CaptureVelocities(reg, dt);
    bool boundsCurrent = false;
    for (const auto& r : reg.colliders()) {
        if (r->role == detail::ColliderRole::Wheel) {
            // Bounds are refreshed at most once per step, and not at all when there are no wheels.
            if (!boundsCurrent) {
                impl_->dynamics.updateAabbs();  // wheel rays must see what code just moved
                boundsCurrent = true;
            }
            const int wheels = r->body ? static_cast<int>(r->body->wheels.size()) : 1;
            static_cast<WheelCollider*>(r->collider)->Simulate(*this, dt, wheels);
        }
    }
    // Zero substeps tells Bullet to advance by exactly dt in one step, with no accumulator or
    // interpolation of its own.
    impl_->dynamics.stepSimulation(dt, 0, dt);
    detail::PoseSync::SettleMoved(reg);
    detail::PoseSync::Pull(reg);
    reg.joints().CollectBroken();
    impl_->contacts.Gather(impl_->dispatcher);
    impl_->contacts.Dispatch();
}

void PhysicsWorld::FixedStep() {
    const TimeState& time = impl_->world.time();
    Step(time.fixedDeltaTime);
    // The last fixed step of the frame leaves interpolating bodies between their poses.
    if (time.fixedTime + time.fixedDeltaTime > time.time + 1e-7) {
        ShowInterpolated();
    }
}

void PhysicsWorld::BeginFrame() {
    const TimeState& time = impl_->world.time();
    // At a time scale of 0 nothing is shown anew, so bodies keep the pose they had.
    if (time.timeScale > 0.0f && time.fixedTime + time.fixedDeltaTime > time.time + 1e-7) {
        ShowInterpolated();  // no fixed step this frame
    }
}

void PhysicsWorld::ShowInterpolated() {
    const TimeState& time = impl_->world.time();
    if (time.fixedDeltaTime <= 0.0f) {
        return;
    }
    // Fraction of a step elapsed since fixedTime: (0.115 - 0.10) / 0.02 gives 0.75. Clamping keeps
    // the pose between the two known ones instead of extrapolating.
    const float alpha = static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime);
    detail::PoseSync::ShowInterpolated(impl_->registry, std::clamp(alpha, 0.0f, 1.0f));
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->registry.bodies().size());
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->registry.colliders().size());
}

int PhysicsWorld::contactPairCount() const {
    return static_cast<int>(impl_->contacts.pairCount());
}

void PhysicsWorld::Add(Collider& collider) {
    impl_->registry.AddCollider(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    impl_->registry.RemoveCollider(collider);
}
void PhysicsWorld::Forget(Collider& collider) {
    impl_->registry.ForgetCollider(collider);
}
void PhysicsWorld::Changed(Collider& collider) {
    impl_->registry.ColliderChanged(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    impl_->registry.AddBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    impl_->registry.RemoveBody(body);
}
void PhysicsWorld::Forget(Rigidbody& body) {
    impl_->registry.ForgetBody(body);
}
void PhysicsWorld::Changed(Rigidbody& body) {
    impl_->registry.BodyChanged(body);
}
void PhysicsWorld::Add(Joint& joint) {
    impl_->registry.joints().Add(joint);
}
void PhysicsWorld::Remove(Joint& joint) {
    impl_->registry.joints().Remove(joint);
}
void PhysicsWorld::Changed(Joint& joint) {
    impl_->registry.joints().Changed(joint);
}

std::unique_ptr<PhysicsWorld> InstallPhysics(World& world) {
    // The caller owns the result, while the world only holds a raw pointer to it. Letting it go
    // uninstalls physics, so it must be kept for as long as physics is wanted.
    return std::make_unique<PhysicsWorld>(world);
}

PhysicsWorld* CurrentPhysics() {
    // Null when the current world has no physics, so callers must check.
    return World::Current().GetService<PhysicsWorld>();
}

}  // namespace engine
