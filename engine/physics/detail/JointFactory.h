// JointFactory: Bullet constraints for Joint components, with frames taken from the bodies'
// current poses so that connecting never jerks them.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {
class Joint;
}

namespace engine::detail {

struct BodyRecord;

struct JointFactory {
    /// The constraint between `a` (the joint's own body) and `b` (null: the world).
    static std::unique_ptr<btTypedConstraint> Create(Joint& joint, BodyRecord& a, BodyRecord* b,
                                                     float dt);
};

}  // namespace engine::detail
