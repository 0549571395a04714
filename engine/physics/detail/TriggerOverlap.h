// TriggerOverlap: a cheap overlap test for box triggers. A trigger only needs to know whether
// it overlaps something, so box triggers get their own shape type whose pairs with boxes run
// a separating-axis test and leave one marker point in the manifold, instead of Bullet's full
// box-box contact generation.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// A box that is a trigger; shapes it as a box, collides as an overlap test.
class TriggerBoxShape final : public btBoxShape {
public:
    explicit TriggerBoxShape(const btVector3& halfExtents);
    const char* getName() const override;
};

/// Registers the overlap test for trigger boxes against boxes and trigger boxes.
class TriggerOverlapFuncs {
public:
    void Register(btCollisionDispatcher& dispatcher);

private:
    struct Create final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };
    Create create_;
};

/// Whether two boxes (half extents with margin, world poses) overlap or touch.
bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                  const btTransform& b);

}  // namespace engine::detail
