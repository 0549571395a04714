/*
 * Decides which pairs Bullet tests, in two stages. For a new broadphase pair, OverlapFilter
 * reduces both objects to a Side and applies the body, static and trigger rules before asking
 * LayerMatrix about their sets of layers. Where compounds are involved, the installed hooks then
 * compare the layers of the single child shapes, since a body may pass for one part's layer and
 * not another's.
 */
#include "engine/physics/detail/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/detail/Records.h"

namespace engine::detail {

LayerMatrix::LayerMatrix() {
    for (auto& m : masks_) {
        m = ~0u;
    }
}

// Writes both rows so the matrix stays symmetric, which lets Collide and Any read only one side.
// Layers must lie in 0..31. Ignore(8, 9, true) clears bit 9 of masks_[8] and bit 8 of masks_[9].
void LayerMatrix::Ignore(int a, int b, bool ignore) {
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        masks_[a] &= ~bitB;
        masks_[b] &= ~bitA;
    } else {
        masks_[a] |= bitB;
        masks_[b] |= bitA;
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    return (masks_[a] >> b) & 1u;
}

bool LayerMatrix::Any(std::uint32_t aBits, std::uint32_t bBits) const {
    while (aBits) {
        const int layer = __builtin_ctz(aBits);
        if (masks_[layer] & bBits) {
            return true;
        }
        // Clears the lowest set bit: 0b1010 visits layer 1, becomes 0b1000, visits layer 3 and
        // ends at 0, which __builtin_ctz must not be given.
        aBits &= aBits - 1;
    }
    return false;
}

namespace {

// An object of neither known kind keeps layers at 0, so it matches no layer and collides with
// nothing.
struct Side {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    std::uint32_t layers = 0;
};

Side Describe(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        s.body = b;
        s.dynamic = !o->isStaticOrKinematicObject();
        s.layers = b->layerBits;
    } else if (o->getUserIndex() == kColliderObject) {
        const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
        s.body = c->body;
        s.trigger = c->trigger;
        s.layers = 1u << c->layer;
    }
    return s;
}

// Child shapes carry their collider record as user pointer; compounds carry none.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    // Without a record on both sides there are no layers to compare, so the pair goes on to be
    // tested.
    if (!ra || !rb || !ra->layers) {
        return true;
    }
    return ra->layers->Collide(ra->layer, rb->layer);
}

}  // namespace

bool OverlapFilter::Allowed(const btCollisionObject* a, const btCollisionObject* b,
                            const LayerMatrix& layers) {
    const Side sa = Describe(a);
    const Side sb = Describe(b);
    if (sa.body && sa.body == sb.body) {
        return false;  // a body never touches its own colliders
    }
    // Stands before the trigger test, so two bodiless colliders are refused even if one is a
    // trigger. A trigger against a kinematic body passes both this and the next rule.
    if (!sa.body && !sb.body) {
        return false;  // static against static
    }
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) {
        return false;  // solid pairs need a dynamic body to mean anything
    }
    return layers.Any(sa.layers, sb.layers);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return Allowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                   static_cast<const btCollisionObject*>(b->m_clientObject), layers_);
}

void InstallChildShapeFilter() {
    // Bullet has separate hooks for a compound against a single shape and for two compounds; both
    // are needed.
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

}  // namespace engine::detail
