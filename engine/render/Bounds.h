// Bounds: an axis-aligned box by centre and half-size (mesh and renderer bounds, culling).
#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    bool Contains(Vector3 p) const {
        Vector3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y &&
               std::fabs(d.z) <= extents.z;
    }
    /// The box around this box after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds b;
        b.center = m.MultiplyPoint3x4(center);
        for (int i = 0; i < 3; ++i) {
            float e = 0.0f;
            for (int j = 0; j < 3; ++j) {
                e += std::fabs(m.Get(i, j)) * extents[j];
            }
            b.extents[i] = e;
        }
        return b;
    }
};

}  // namespace engine
