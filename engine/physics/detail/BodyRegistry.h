// BodyRegistry: owns the records of every registered collider, body and joint and their Bullet
// objects, and keeps the structure right: which body each collider belongs to, each body's
// compound shape, mass and centre of mass, and the constraints of the joints.
// A collider or body that is disabled keeps its record and Bullet objects (shapes, collision
// object, rigid body, compound) until it comes back or is destroyed: pooled objects switched
// off and on again (traffic, recycled road) then register without allocating.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/JointSet.h"
#include "engine/physics/detail/Records.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class LayerMatrix;

class BodyRegistry {
public:
    BodyRegistry(PhysicsWorld& owner, btDiscreteDynamicsWorld& dynamics, const LayerMatrix& layers);
    ~BodyRegistry();
    BodyRegistry(const BodyRegistry&) = delete;
    BodyRegistry& operator=(const BodyRegistry&) = delete;

    void AddCollider(Collider& c);
    /// Takes the collider out of the simulation and keeps its record for its return.
    void RemoveCollider(Collider& c);
    /// Frees the record a disabled collider kept (it is being destroyed).
    void ForgetCollider(Collider& c);
    /// Settings changed (size, centre, trigger flag, layer): placed again at the next flush.
    void ColliderChanged(Collider& c);
    void ColliderChanged(ColliderRecord& r);

    void AddBody(Rigidbody& rb);
    /// Takes the body out of the simulation and keeps its record for its return.
    void RemoveBody(Rigidbody& rb);
    void ForgetBody(Rigidbody& rb);
    /// Re-reads a body's settings (and its centre of mass when that changed).
    void BodyChanged(Rigidbody& rb);

    JointSet& joints() { return joints_; }

    /// Places pending colliders, rebuilds dirty compounds and joints. `dt` is the step length.
    void Flush(float dt);
    /// Rebuilds a body's compound from its parts (shapes of parts whose scale changed too).
    void RebuildCompound(BodyRecord& b);
    /// Detaches every component and frees every Bullet object.
    void Clear();

    /// Static colliders sleep (Bullet then leaves them alone); one that code moved (or just
    /// placed) is awake for the next step (PoseSync wakes what it touches).
    void MarkMoved(ColliderRecord& r);
    std::vector<ColliderRecord*>& moved() { return moved_; }

    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }
    btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
    float stepLength() const { return dt_; }
    /// Scratch list for PoseSync: the bodies with parents' bodies before their children's.
    std::vector<BodyRecord*>& syncOrder() { return syncOrder_; }

private:
    void Resolve(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    bool BuildShape(ColliderRecord& r);
    void AddObject(ColliderRecord& r, bool attached, const btTransform& pose);
    void UpdateCenterOfMass(BodyRecord& b);
    /// Detaches the colliders below `t` that were placed without belonging to `b`.
    void ClaimPlacedBelow(const Transform& t, const BodyRecord& b);

    PhysicsWorld& owner_;
    btDiscreteDynamicsWorld& dynamics_;
    const LayerMatrix& layers_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<ColliderRecord*> pending_;
    std::vector<ColliderRecord*> moved_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> parkedColliders_;  ///< of disabled colliders
    std::vector<std::unique_ptr<BodyRecord>> parkedBodies_;
    std::vector<BodyRecord*> syncOrder_;
    JointSet joints_;
    std::uint32_t nextSerial_ = 0;
    float dt_ = 0.02f;
};

}  // namespace engine::detail
