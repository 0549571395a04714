// JointSet: the registered joints and their Bullet constraints, built once both bodies are
// simulated and rebuilt whenever a body's frame or the joint's settings change.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/Records.h"

namespace engine::detail {

class JointSet {
public:
    JointSet(PhysicsWorld& owner, btDiscreteDynamicsWorld& dynamics)
        : owner_(owner), dynamics_(dynamics) {}
    ~JointSet() { Clear(); }
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void Add(Joint& j);
    void Remove(Joint& j);
    /// Settings changed: the constraint is rebuilt at the next flush.
    void Changed(Joint& j);
    /// Drops the constraints that use `b` (it leaves the simulation); they wait to be rebuilt.
    void DropJointsOf(BodyRecord& b);
    void MarkDirty(BodyRecord& b);
    /// Builds the constraints of dirty joints whose bodies are simulated.
    void Flush(float dt);
    /// Destroys the components of joints the solver broke during the last step.
    void CollectBroken();
    void Clear();

private:
    void Drop(JointRecord& j);
    void Build(JointRecord& j, float dt);

    PhysicsWorld& owner_;
    btDiscreteDynamicsWorld& dynamics_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
};

}  // namespace engine::detail
