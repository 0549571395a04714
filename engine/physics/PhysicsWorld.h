// PhysicsWorld: the physics simulation of one engine World. It steps Bullet once per fixed step
// after FixedUpdate, keeps transforms and bodies in step, and dispatches the trigger and
// collision callbacks it gathered once the step is over. Components find it as a world service.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;

class PhysicsWorld final : public EngineSystem {
public:
    /// Publishes itself as the world's PhysicsWorld service and joins its frame loop. Active
    /// colliders, bodies and joints already in the world are registered at once.
    explicit PhysicsWorld(World& world);
    /// Leaves the world's frame loop and service table. Destroy it before its World.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const;

    Vector3 gravity() const;
    void gravity(Vector3 g);
    /// Whether queries hit trigger colliders when they do not say (default true).
    bool queriesHitTriggers() const;
    void queriesHitTriggers(bool on);
    /// The collision matrix: pairs of layers (0-31) that never touch.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    /// The first collider along the ray within maxDistance whose layer is in layerMask.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    /// Pushes transforms moved by code into the simulation now (queries do this themselves).
    void SyncTransforms();

    /// One simulation step of `dt` seconds with its callbacks; FixedStep calls it.
    void Step(float dt);

    void BeginFrame() override;
    void FixedStep() override;
    void WorldEnding() override;

    // Counts for tests and tools.
    int bodyCount() const;
    int colliderCount() const;
    int contactPairCount() const;

    // ---- plumbing for the physics components ------------------------------------------
    /// Remove keeps a component's registration for its return; Forget drops the kept one.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Forget(Rigidbody& body);
    void Changed(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Changed(Joint& joint);
    /// A ray for wheels: ignores triggers, colliders of `ignore` and layers outside the mask.
    bool CastRay(Vector3 from, Vector3 to, int layerMask, const Rigidbody* ignore, RaycastHit& hit);

    struct Impl;

private:
    void ShowInterpolated();
    std::unique_ptr<Impl> impl_;
};

/// Creates the PhysicsWorld of `world`; the caller owns it and destroys it before the world.
std::unique_ptr<PhysicsWorld> InstallPhysics(World& world);

/// The PhysicsWorld of the current world, or null when none is installed.
PhysicsWorld* CurrentPhysics();

}  // namespace engine
