/*
 * Prepares a closed polygon in (z, y) and answers geometric questions about it. The constructor
 * does the shaping once: it fixes the direction of travel, turns corners into arcs and removes
 * near-duplicate points; the other members only read the result. Outward normals come from turning
 * an edge's direction clockwise, so insets, band normals and extremes all rely on the
 * counter-clockwise order. Edge i runs from point i to point i + 1, wrapping at the end, and a
 * point's kind belongs to the edge leaving it. The free functions work on plain point lists or
 * produce points for an outline.
 */
#include "tools/modelgen/Profile.h"

#include <algorithm>
#include <cmath>

namespace modelgen {
namespace {

Vec2 Sub(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 Add(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 Mul(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
float Len(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
// A vector too short to have a direction becomes (0, 1) instead of dividing by zero.
Vec2 Unit(Vec2 a) {
    float l = Len(a);
    return l > 1e-9f ? Mul(a, 1.0f / l) : Vec2{0, 1};
}
float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies counter-clockwise of a; the orientation and convexity tests below rest on
// this sign.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one.
float SignedArea(const std::vector<OutlinePoint>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        a += Cross2(pts[i].p, pts[(i + 1) % pts.size()].p);
    }
    return a * 0.5f;
}

// Replaces a corner by an arc tangent to both of its edges.
void RoundCorner(Vec2 prev, const OutlinePoint& c, Vec2 next, float stepDeg,
                 std::vector<OutlinePoint>& out) {
    Vec2 d0 = Sub(prev, c.p);
    Vec2 d2 = Sub(next, c.p);
    float l0 = Len(d0);
    float l2 = Len(d2);
    d0 = Unit(d0);
    d2 = Unit(d2);
    float cosA = std::clamp(Dot2(d0, d2), -1.0f, 1.0f);
    float angle = std::acos(cosA);  // interior angle between the edges
    // A corner without a radius, on a nearly straight line or folded back on itself has no usable
    // arc, so it is kept as one point.
    if (c.round <= 0 || angle > kPi - 1e-3f || angle < 1e-3f) {
        out.push_back(c);
        return;
    }
    float half = angle * 0.5f;
    // Distance from the corner to where the arc touches each edge. It is capped at 45% of the
    // shorter edge so that the arcs at both ends of an edge cannot overlap, and the radius shrinks
    // to match: a right angle with round 0.1 and a shorter edge of 0.15 gets t = 0.0675 and r =
    // 0.0675.
    float t = c.round / std::tan(half);
    t = std::fmin(t, 0.45f * std::fmin(l0, l2));
    float r = t * std::tan(half);
    Vec2 bis = Unit(Add(d0, d2));
    // The centre lies on the bisector, at a distance that makes the circle touch both edges: for a
    // right angle and r = 0.1, about 0.141 from the corner.
    Vec2 centre = Add(c.p, Mul(bis, r / std::sin(half)));
    Vec2 a = Sub(Add(c.p, Mul(d0, t)), centre);
    Vec2 b = Sub(Add(c.p, Mul(d2, t)), centre);
    float turn = kPi - angle;
    // A right angle at 18 degrees per step gives 5 pieces, hence 6 points; a slight turn still
    // gets one piece.
    int steps = std::max(1, static_cast<int>(std::lround(turn / Rad(stepDeg))));
    float a0 = std::atan2(a.y, a.x);
    // The signed angle from a to b, so the same code rounds convex and reflex corners and takes
    // the short way round.
    float sweep = std::atan2(Cross2(a, b), Dot2(a, b));
    for (int k = 0; k <= steps; ++k) {
        float ang = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
        // Copying the corner hands its kind to the arc's points, so the edge leaving the last one
        // keeps its kind.
        OutlinePoint p = c;
        p.round = 0;
        p.p = Add(centre, Vec2{r * std::cos(ang), r * std::sin(ang)});
        out.push_back(p);
    }
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, within a tiny
// tolerance.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross2(Sub(b, a), Sub(p, a));
    float d2 = Cross2(Sub(c, b), Sub(p, b));
    float d3 = Cross2(Sub(a, c), Sub(p, c));
    return d1 >= -1e-9f && d2 >= -1e-9f && d3 >= -1e-9f;
}

}  // namespace

Outline::Outline(std::vector<OutlinePoint> points, float stepDeg) {
    // EdgeNormal would point into the body if the points ran clockwise.
    if (SignedArea(points) < 0) {
        std::reverse(points.begin(), points.end());
    }
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Each corner is rounded against its original neighbours, not their arcs; the cap in
        // RoundCorner keeps the results apart.
        RoundCorner(points[(i + n - 1) % n].p, points[i], points[(i + 1) % n].p, stepDeg, pts_);
    }
    // Drop points that repeat their predecessor (zero-length edges).
    std::vector<OutlinePoint> clean;
    for (const auto& p : pts_) {
        if (clean.empty() || Len(Sub(p.p, clean.back().p)) > 2e-3f) {
            clean.push_back(p);
        }
    }
    // The loop above compares only with the previous point, so the closing edge from last to first
    // needs its own check. At least one point stays.
    while (clean.size() > 1 && Len(Sub(clean.front().p, clean.back().p)) <= 2e-3f) {
        clean.pop_back();
    }
    pts_ = std::move(clean);
}

Vec2 Outline::EdgeNormal(size_t i) const {
    Vec2 d = Unit(Sub(at(i + 1), at(i)));
    // The direction turned clockwise by 90 degrees: an edge along the bottom running towards +z,
    // (1, 0), gives (0, -1), which is down and out.
    return {d.y, -d.x};
}

Vec2 Outline::BandNormal(size_t i, bool atEnd) const {
    size_t n = size();
    size_t other = atEnd ? (i + 1) % n : (i + n - 1) % n;
    Vec2 own = EdgeNormal(i);
    Vec2 next = EdgeNormal(other);
    bool sameKind = atEnd ? kind(i) == kind(other) : kind(other) == kind(i);
    // Both edges at a shared point pass or fail this test together and get the same average, so
    // shading is continuous there. Arc pieces of about 18 degrees blend; a right-angled crease
    // does not.
    if (sameKind && Dot2(own, next) > std::cos(Rad(35))) {
        return Unit(Add(own, next));
    }
    return own;
}

Vec2 Outline::Inset(size_t i, float d) const {
    size_t n = size();
    Vec2 a = EdgeNormal((i + n - 1) % n);
    Vec2 b = EdgeNormal(i);
    Vec2 avg = Unit(Add(a, b));
    // Dividing by this cosine lengthens the move so the edges shift by d: at a right angle, d =
    // 0.1 moves the point about 0.141. The floor of 0.35 limits the move to about 2.9 times d at
    // very sharp corners, where the offset edges are then no longer parallel.
    float c = std::fmax(Dot2(avg, a), 0.35f);
    return Sub(at(i), Mul(avg, d / c));
}

std::vector<Vec2> Outline::InsetRing(float d) const {
    size_t n = size();
    std::vector<Vec2> ring(n);
    for (size_t i = 0; i < n; ++i) {
        ring[i] = Inset(i, d);
    }
    if (d <= 0) {
        return ring;
    }
    // Collapsing one fold can leave or expose another, so the ring is gone through again, up to
    // four times, until a pass changes nothing.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        for (size_t i = 0; i < n; ++i) {
            // Folds span a few short edges; look a little way ahead only.
            for (size_t k = 2; k <= 6 && k + 1 < n; ++k) {
                size_t j = (i + k) % n;
                Vec2 a = ring[i];
                Vec2 b = ring[(i + 1) % n];
                Vec2 c = ring[j];
                Vec2 e = ring[(j + 1) % n];
                Vec2 r = Sub(b, a);
                Vec2 s2 = Sub(e, c);
                float den = Cross2(r, s2);
                if (std::fabs(den) < 1e-12f) {
                    continue;
                }
                float t = Cross2(Sub(c, a), s2) / den;
                float u = Cross2(Sub(c, a), r) / den;
                // t and u are the positions of the crossing along the two edges. Touching at an
                // end does not count, so a fold already collapsed is not found again.
                if (t <= 0 || t >= 1 || u <= 0 || u >= 1) {
                    continue;
                }
                Vec2 x = Add(a, Mul(r, t));
                // With k = 2, points i + 1 and i + 2 both land on the crossing. The points are
                // merged in place rather than erased, which keeps the ring's indices equal to the
                // outline's at the price of zero-length edges.
                for (size_t m = 1; m <= k; ++m) {
                    ring[(i + m) % n] = x;
                }
                changed = true;
                break;
            }
        }
        if (!changed) {
            break;
        }
    }
    return ring;
}

bool Outline::SelfIntersects() const {
    std::vector<Vec2> poly;
    for (const auto& p : pts_) {
        poly.push_back(p.p);
    }
    return PolygonSelfIntersects(poly);
}

bool Outline::Extreme(float y, bool front, float* z, Vec2* normal) const {
    bool found = false;
    for (size_t i = 0; i < size(); ++i) {
        Vec2 a = at(i);
        Vec2 b = at(i + 1);
        // Level edges are skipped because the division below would blow up on them.
        if ((y < std::fmin(a.y, b.y)) || (y > std::fmax(a.y, b.y)) ||
            std::fabs(b.y - a.y) < 1e-6f) {
            continue;
        }
        float t = (y - a.y) / (b.y - a.y);
        float zz = a.x + (b.x - a.x) * t;
        // At equal z the edge found first wins. The outputs are written only on a hit, so a caller
        // must check the result before using them.
        if (!found || (front ? zz > *z : zz < *z)) {
            *z = zz;
            *normal = EdgeNormal(i);
            found = true;
        }
    }
    return found;
}

std::vector<OutlinePoint> ArchPoints(float zc, float yc, float radius, float floorY, int segments) {
    std::vector<OutlinePoint> out;
    float from = 180;
    float to = 0;
    // The floor cuts the circle at or above its centre, so the arc is shortened: radius 0.4 with
    // the floor 0.2 above the centre gives t = 30 and an arc from 150 to 30 degrees. The clamp
    // keeps asin in its domain.
    if (floorY >= yc) {
        float t = std::asin(std::clamp((floorY - yc) / radius, -1.0f, 1.0f)) * 180.0f / kPi;
        from = 180 - t;
        to = t;
    } else {
        // With the floor below the centre, a straight leg leads up to the half circle, and another
        // leads down at the front.
        out.push_back({{zc - radius, floorY}, 0, EdgeKind::Arch});
    }
    // Gives segments + 1 points; segments must be at least 1, since it is the divisor.
    for (int k = 0; k <= segments; ++k) {
        float a = Rad(from + (to - from) * static_cast<float>(k) / static_cast<float>(segments));
        out.push_back({{zc + radius * std::cos(a), yc + radius * std::sin(a)}, 0, EdgeKind::Arch});
    }
    if (floorY < yc) {
        out.push_back({{zc + radius, floorY}, 0, EdgeKind::Underside});
    } else {
        // The edge leaving the arch's last point is the car's underside again, not part of the
        // arch.
        out.back().kind = EdgeKind::Underside;
    }
    return out;
}

bool PolygonSelfIntersects(const std::vector<Vec2>& poly) {
    auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        float d1 = Cross2(Sub(b, a), Sub(c, a));
        float d2 = Cross2(Sub(b, a), Sub(d, a));
        float d3 = Cross2(Sub(d, c), Sub(a, c));
        float d4 = Cross2(Sub(d, c), Sub(b, c));
        // Each edge must have the other's ends strictly on opposite sides, so edges that touch or
        // overlap along a line are not reported.
        return d1 * d2 < 0 && d3 * d4 < 0;
    };
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // neighbours across the start
            }
            if (crosses(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Cuts off one corner at a time, so n points give n - 2 triangles: 6 points make 4 triangles, or
// 12 indices. Fewer than 3 points give none.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<int> idx(polygon.size());
    for (size_t i = 0; i < idx.size(); ++i) {
        idx[i] = static_cast<int>(i);
    }
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        area += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    if (area < 0) {
        // Only the index list is reversed, so the triples still refer to the caller's points, and
        // a clockwise polygon is handled like a counter-clockwise one.
        std::reverse(idx.begin(), idx.end());
    }
    std::vector<int> tris;
    while (idx.size() > 3) {
        size_t n = idx.size();
        size_t best = n;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = polygon[static_cast<size_t>(idx[(i + n - 1) % n])];
            Vec2 b = polygon[static_cast<size_t>(idx[i])];
            Vec2 c = polygon[static_cast<size_t>(idx[(i + 1) % n])];
            float cr = Cross2(Sub(b, a), Sub(c, b));
            if (cr <= 1e-10f) {
                continue;  // reflex or flat
            }
            // A convex corner may be cut only if no other remaining point lies in its triangle. A
            // point on the border, or one coinciding with a corner, blocks it as well.
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) {
                    continue;
                }
                empty = !InTriangle(polygon[static_cast<size_t>(idx[j])], a, b, c);
            }
            if (empty) {
                best = i;
                break;
            }
        }
        if (best == n) {
            // Only slivers left (rounding); clip the first convex corner and go on.
            for (size_t i = 0; i < n && best == n; ++i) {
                Vec2 a = polygon[static_cast<size_t>(idx[(i + n - 1) % n])];
                Vec2 b = polygon[static_cast<size_t>(idx[i])];
                Vec2 c = polygon[static_cast<size_t>(idx[(i + 1) % n])];
                // Flat corners are accepted here, unlike above. If even that finds nothing, corner
                // 0 is taken, so each pass removes one point and the loop must end.
                if (Cross2(Sub(b, a), Sub(c, b)) >= 0) {
                    best = i;
                }
            }
            if (best == n) {
                best = 0;
            }
        }
        tris.push_back(idx[(best + n - 1) % n]);
        tris.push_back(idx[best]);
        tris.push_back(idx[(best + 1) % n]);
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (idx.size() == 3) {
        tris.insert(tris.end(), idx.begin(), idx.end());
    }
    return tris;
}

}  // namespace modelgen
