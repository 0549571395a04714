// Bullet's inline btBoxShape::getPlane, emitted here with the shape's vtable, trips GCC's
// maybe-uninitialized analysis at -O3; the warning is about Bullet's code, not this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "engine/physics/detail/TriggerOverlap.h"

#include <cmath>
#include <new>

namespace engine::detail {
namespace {

/// Depth of the marker point: any negative distance reads as "overlapping".
constexpr btScalar kMarkerDepth = -0.001f;

// Bullet keeps one algorithm per colliding pair. This one holds a manifold from construction to
// destruction and rewrites its content on each processCollision.
class OverlapAlgorithm final : public btCollisionAlgorithm {
public:
    OverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btCollisionAlgorithm(info) {
        manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    ~OverlapAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        out->setPersistentManifold(manifold_);
        // Without this, the marker of an earlier step would remain after the boxes separate, and
        // the pair would still read as overlapping.
        manifold_->clearManifold();
        // The casts hold because Register installs this algorithm for the box and trigger box
        // types alone, and TriggerBoxShape derives from btBoxShape.
        const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        if (BoxesOverlap(boxA->getHalfExtentsWithMargin(), ta, boxB->getHalfExtentsWithMargin(),
                         tb)) {
            // The midpoint and the fixed up normal are placeholders, not contact geometry; only
            // the presence of the point carries information.
            const btVector3 between = (ta.getOrigin() + tb.getOrigin()) * 0.5f;
            out->addContactPoint(btVector3(0, 1, 0), between, kMarkerDepth);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no impact before the end of the step, so continuous collision does
        // not shorten a motion because of this pair.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

TriggerBoxShape::TriggerBoxShape(const btVector3& halfExtents) : btBoxShape(halfExtents) {
    // The dispatcher picks an algorithm by shape type. The base constructor has set the ordinary
    // box type, so it is replaced here; otherwise the pairs would go to Bullet's own box-box code.
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
}

const char* TriggerBoxShape::getName() const {
    return "TriggerBox";
}

btCollisionAlgorithm* TriggerOverlapFuncs::Create::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    // The dispatcher also destroys the algorithm and takes back its memory, so the object is built
    // in place in storage from the dispatcher rather than with plain new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(OverlapAlgorithm));
    return new (memory) OverlapAlgorithm(info, a, b);
}

void TriggerOverlapFuncs::Register(btCollisionDispatcher& dispatcher) {
    // The lookup table depends on the order of the pair, so the mixed case is entered both ways.
    // The dispatcher stores the address of create_, so this object must outlive the dispatcher's
    // use of it.
    dispatcher.registerCollisionCreateFunc(CUSTOM_CONVEX_SHAPE_TYPE, BOX_SHAPE_PROXYTYPE, &create_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CUSTOM_CONVEX_SHAPE_TYPE, &create_);
    dispatcher.registerCollisionCreateFunc(CUSTOM_CONVEX_SHAPE_TYPE, CUSTOM_CONVEX_SHAPE_TYPE,
                                           &create_);
}

bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                  const btTransform& b) {
    // Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge crosses.
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    const btVector3 d = a.getOrigin() - b.getOrigin();
    // The offset between the centres, expressed in A's axes.
    const btVector3 t(ra.getColumn(0).dot(d), ra.getColumn(1).dot(d), ra.getColumn(2).dot(d));
    btScalar r[3][3];
    btScalar absR[3][3];
    constexpr btScalar kParallel = 1e-6f;  // keeps near-parallel edge axes from false misses
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Component of B's axis j along A's axis i; the absolute values turn half extents into
            // projected radii.
            r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // B's radius projected on A's face axis i. For unrotated cubes with half extent 0.5, the
        // limit is about 1: centres 1.1 apart are separated, while centres 1 apart touch and count
        // as overlapping.
        const btScalar rB = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::fabs(t[i]) > halfA[i] + rB) {
            return false;
        }
    }
    // The same test on B's face axes, with the offset projected from A's frame onto axis j.
    for (int j = 0; j < 3; ++j) {
        const btScalar rA = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(proj) > rA + halfB[j]) {
            return false;
        }
    }
    // The axis is the cross product of A's edge i and B's edge j. It is not normalised, because
    // its length scales the offset and both radii alike. For i = 0 and j = 0 the offset term is
    // t[2] * r[1][0] - t[1] * r[2][0].
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar rA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(proj) > rA + rB) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine::detail
