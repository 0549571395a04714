// Profile: a car body's side outline as a closed polygon in the (z, y) plane, with rounded
// corners and wheel arches, and the 2-D operations the body is extruded with.
#pragma once

#include <vector>

#include "tools/modelgen/Vec.h"

namespace modelgen {

/// What an outline edge is, which decides how the body treats it.
enum class EdgeKind { Surface, Arch, Underside };

/// A point of the outline: position (x = z of the car, y = height), the radius its corner is
/// rounded with, and the kind of the edge that leaves it.
struct OutlinePoint {
    Vec2 p;
    float round = 0;
    EdgeKind kind = EdgeKind::Surface;
};

/// A closed outline, counter-clockwise in (z, y): its outside lies to the right of travel.
class Outline {
public:
    /// Rounds the corners (arcs of about `stepDeg` per segment) and orients the polygon.
    explicit Outline(std::vector<OutlinePoint> points, float stepDeg = 18);

    const std::vector<OutlinePoint>& points() const { return pts_; }
    size_t size() const { return pts_.size(); }
    Vec2 at(size_t i) const { return pts_[i % pts_.size()].p; }
    EdgeKind kind(size_t i) const { return pts_[i % pts_.size()].kind; }

    /// Outward unit normal of edge i (from point i to point i + 1).
    Vec2 EdgeNormal(size_t i) const;
    /// The normal a band vertex uses at the start (`atEnd` false) or end of edge i: averaged with
    /// the neighbouring edge where the outline turns gently, the edge's own at a crease.
    Vec2 BandNormal(size_t i, bool atEnd) const;
    /// Point i moved inwards by `d` (mitred, so offset edges stay parallel).
    Vec2 Inset(size_t i, float d) const;
    /// Every point moved inwards by `d`; where short edges make the offset fold over itself,
    /// the fold is collapsed onto its crossing point (so point i still matches point i).
    std::vector<Vec2> InsetRing(float d) const;
    /// Whether two edges that do not share a point cross (a wheel arch poking through the bonnet,
    /// say); the body is then broken.
    bool SelfIntersects() const;
    /// The foremost (`front`) or rearmost z where the outline crosses height y, and the outward
    /// normal of the edge crossed there.
    bool Extreme(float y, bool front, float* z, Vec2* normal) const;

private:
    std::vector<OutlinePoint> pts_;
};

/// Upper semicircle of a wheel arch centred at (zc, yc), down to height `floorY` on both sides,
/// from rear to front; `segments` arc pieces.
std::vector<OutlinePoint> ArchPoints(float zc, float yc, float radius, float floorY, int segments);

/// Whether two edges of a closed polygon that do not share a point cross.
bool PolygonSelfIntersects(const std::vector<Vec2>& polygon);

/// Triangles (index triples) covering a simple polygon, by ear clipping.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon);

}  // namespace modelgen
