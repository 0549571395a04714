// CollisionFilter: the layer collision matrix and the rules deciding which pairs of collision
// objects Bullet even considers (same body, static pairs, solid pairs without a dynamic body).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine::detail {

class LayerMatrix {
public:
    LayerMatrix();
    void Ignore(int a, int b, bool ignore);
    bool Collide(int a, int b) const;
    /// Whether any layer of `aBits` collides with any layer of `bBits`.
    bool Any(std::uint32_t aBits, std::uint32_t bBits) const;

private:
    std::uint32_t masks_[32];
};

/// The broadphase rules; replaces Bullet's group/mask test for every new pair.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    /// Same rule for two collision objects.
    static bool Allowed(const btCollisionObject* a, const btCollisionObject* b,
                        const LayerMatrix& layers);

private:
    const LayerMatrix& layers_;
};

/// Sets Bullet's process-wide compound-child hooks so that each child shape of a body is
/// filtered by its own collider's layer. Stateless; safe to call more than once.
void InstallChildShapeFilter();

}  // namespace engine::detail
