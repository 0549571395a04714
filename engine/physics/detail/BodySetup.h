// BodySetup: applies a Rigidbody's settings (kinematic flag, mass and inertia, gravity, drag,
// axis freezes) to its Bullet body.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

struct BodyRecord;

/// Broadphase group and mask of every object; the overlap filter makes the real decisions.
constexpr int kObjectGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kObjectMask = btBroadphaseProxy::AllFilter;

struct BodySetup {
    /// Re-applies every setting; a kinematic switch takes the body out and back in.
    static void Apply(BodyRecord& b, btDiscreteDynamicsWorld& dynamics, float dt);
    /// Mass and inertia from the body's mass and its compound (none when kinematic).
    static void UpdateMass(BodyRecord& b);
};

}  // namespace engine::detail
