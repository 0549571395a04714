#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {

/// The texture coordinate of a point of the rectangle.
Vector2 UvAt(const Rect& r, const Rect& uv, Vector2 p) {
    float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

UiVertex V(const Rect& r, const Rect& uv, Vector2 p) {
    return {p, UvAt(r, uv, p), Color::white()};
}

/// Where a ray from `c` (inside or on the edge of `r`) in direction `deg` leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 c, float deg) {
    float dx = std::cos(deg * Mathf::Deg2Rad);
    float dy = std::sin(deg * Mathf::Deg2Rad);
    float t = INFINITY;
    if (dx > 1e-6f) {
        t = std::min(t, (r.xMax() - c.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, (r.xMin() - c.x) / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (r.yMax() - c.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, (r.yMin() - c.y) / dy);
    }
    if (!std::isfinite(t) || t < 0.0f) {
        t = 0.0f;
    }
    return {std::clamp(c.x + dx * t, r.xMin(), r.xMax()),
            std::clamp(c.y + dy * t, r.yMin(), r.yMax())};
}

/// The wedge of `r` seen from `c` between `startDeg` and `startDeg + sweepDeg` (negative
/// sweeps turn clockwise), as a fan of triangles around `c`.
void Wedge(const Rect& r, const Rect& uv, Vector2 c, float startDeg, float sweepDeg, UiMesh& out) {
    // Boundary points: the two edges of the wedge and every corner of the rectangle inside it,
    // in sweep order.
    struct Stop {
        float along;  ///< degrees from the start, in sweep direction
        Vector2 p;
    };
    std::array<Stop, 6> stops;
    int n = 0;
    float span = std::fabs(sweepDeg);
    float dir = sweepDeg < 0.0f ? -1.0f : 1.0f;
    stops[n++] = {0.0f, Exit(r, c, startDeg)};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 k : corners) {
        Vector2 d = k - c;
        if (d.sqrMagnitude() < 1e-10f) {
            continue;  // the centre itself sits on this corner
        }
        float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = Mathf::Repeat((deg - startDeg) * dir, 360.0f);
        if (along > 1e-4f && along < span - 1e-4f) {
            stops[n++] = {along, k};
        }
    }
    stops[n++] = {span, Exit(r, c, startDeg + sweepDeg)};
    // Insertion sort of at most six stops (std::sort trips a false GCC 12 bounds warning here).
    for (int i = 1; i < n; ++i) {
        Stop s = stops[static_cast<size_t>(i)];
        int j = i;
        while (j > 0 && stops[static_cast<size_t>(j - 1)].along > s.along) {
            stops[static_cast<size_t>(j)] = stops[static_cast<size_t>(j - 1)];
            --j;
        }
        stops[static_cast<size_t>(j)] = s;
    }
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 a = stops[i].p;
        Vector2 b = stops[i + 1].p;
        // Keep every triangle counter-clockwise so areas and culling agree.
        if (dir > 0.0f) {
            out.AddTriangle(V(r, uv, c), V(r, uv, a), V(r, uv, b));
        } else {
            out.AddTriangle(V(r, uv, c), V(r, uv, b), V(r, uv, a));
        }
    }
}

void Radial(const ImageGeometryInput& in, const Rect& r, UiMesh& out) {
    float amount = Mathf::Clamp01(in.fillAmount);
    Vector2 c;
    float start = 0.0f;  // the edge the fill grows from, in degrees
    float range = 360.0f;
    int o = ((in.fillOrigin % 4) + 4) % 4;
    // The direction of "clockwise" decides from which side of the origin the fill starts.
    float cw = in.fillClockwise ? -1.0f : 1.0f;
    switch (in.fillMethod) {
        case FillMethod::Radial360: {
            c = r.center();
            const float dirs[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            start = dirs[o];
            range = 360.0f;
            break;
        }
        case FillMethod::Radial180: {
            // The centre is the middle of the origin edge; the fill sweeps over the far side.
            const Vector2 centres[4] = {{r.center().x, r.yMin()},
                                        {r.xMin(), r.center().y},
                                        {r.center().x, r.yMax()},
                                        {r.xMax(), r.center().y}};
            const float edge[4] = {180.0f, 90.0f, 0.0f, -90.0f};  // clockwise start
            c = centres[o];
            start = in.fillClockwise ? edge[o] : edge[o] + 180.0f;
            range = 180.0f;
            break;
        }
        default: {  // Radial90: the centre is the origin corner
            const Vector2 centres[4] = {{r.xMin(), r.yMin()},
                                        {r.xMin(), r.yMax()},
                                        {r.xMax(), r.yMax()},
                                        {r.xMax(), r.yMin()}};
            const float edge[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // clockwise start
            c = centres[o];
            start = in.fillClockwise ? edge[o] : edge[o] - 90.0f;
            range = 90.0f;
            break;
        }
    }
    Wedge(r, in.uv, c, start, cw * range * amount, out);
}

}  // namespace

Rect PreserveAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    float spriteRatio = spriteSize.x / spriteSize.y;
    float rectRatio = r.width / r.height;
    if (rectRatio > spriteRatio) {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

namespace {

/// Nine quads: the corners keep their size, the edges stretch one way, the middle both. Edges
/// wider than the rectangle are scaled down together so they never overlap.
void Sliced(const ImageGeometryInput& in, UiMesh& out) {
    const Rect& r = in.rect;
    float left = in.border.x, bottom = in.border.y, right = in.border.z, top = in.border.w;
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Rect& uv = in.uv;
    const float us[4] = {uv.xMin(), uv.xMin() + in.borderUv.x * uv.width,
                         uv.xMax() - in.borderUv.z * uv.width, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + in.borderUv.y * uv.height,
                         uv.yMax() - in.borderUv.w * uv.height, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (part.width <= 0.0f || part.height <= 0.0f) {
                continue;
            }
            out.AddRect(part, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
    }
}

}  // namespace

void BuildImageGeometry(const ImageGeometryInput& in, UiMesh& out) {
    if (in.type == ImageType::Sliced &&
        (in.border.x > 0.0f || in.border.y > 0.0f || in.border.z > 0.0f || in.border.w > 0.0f)) {
        Sliced(in, out);
        return;
    }
    Rect r = in.rect;
    if (in.preserveAspect && (in.type == ImageType::Simple || in.type == ImageType::Filled)) {
        r = PreserveAspect(r, in.spriteSize, in.pivot);
    }
    if (in.type != ImageType::Filled || in.fillAmount >= 1.0f) {
        out.AddRect(r, in.uv);
        return;
    }
    float amount = in.fillAmount;
    if (!(amount > 0.0f)) {  // also NaN
        return;
    }
    switch (in.fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r;
            part.width = r.width * amount;
            if (in.fillOrigin == FillOrigin::Right) {
                part.x = r.xMax() - part.width;
            }
            Rect puv = in.uv;
            puv.width = in.uv.width * amount;
            if (in.fillOrigin == FillOrigin::Right) {
                puv.x = in.uv.xMax() - puv.width;
            }
            out.AddRect(part, puv);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = r;
            part.height = r.height * amount;
            if (in.fillOrigin == FillOrigin::Top) {
                part.y = r.yMax() - part.height;
            }
            Rect puv = in.uv;
            puv.height = in.uv.height * amount;
            if (in.fillOrigin == FillOrigin::Top) {
                puv.y = in.uv.yMax() - puv.height;
            }
            out.AddRect(part, puv);
            return;
        }
        default:
            Radial(in, r, out);
            return;
    }
}

}  // namespace engine
