// Shapes: the solid primitives models are assembled from. Each is added to a MeshBuilder under
// its current transform and in its current material; each shape picks its own shading and
// leaves the builder flat.
#pragma once

#include <vector>

#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

/// Axis-aligned box around `centre`.
void Box(MeshBuilder& m, Vec3 centre, Vec3 size);

/// Box whose twelve edges are chamfered by `bevel` (flat-shaded: the chamfers catch the light).
void BevelBox(MeshBuilder& m, Vec3 centre, Vec3 size, float bevel);

/// Box whose top face is smaller than its bottom one (`topScale` in x and z, same centre):
/// seat backs, cab roofs, lamp heads.
void TaperBox(MeshBuilder& m, Vec3 centre, Vec3 size, float topScaleX, float topScaleZ);

/// A surface of revolution about the Y axis. `profile` holds (radius, y) points, walked so the
/// outside lies to the right of travel (r to the right, y up); with `caps`, a first or last
/// point off the axis gets a flat cap. Corners turning by less than `smoothDeg` are smoothed.
void Lathe(MeshBuilder& m, const std::vector<Vec2>& profile, int segments, float smoothDeg,
           float startDeg = 0, bool caps = true);

/// Cylinder (or cone frustum) along Y from y0 to y1, smooth sides, flat caps.
void Cylinder(MeshBuilder& m, float r0, float r1, float y0, float y1, int segments,
              float startDeg = 0);

/// Ring torus about the Y axis: `major` radius to the tube centre, `minor` tube radius.
void Torus(MeshBuilder& m, float major, float minor, int segments, int sides);

/// UV sphere centred at the origin; `smoothDeg` 0 gives a faceted ball.
void Sphere(MeshBuilder& m, float radius, int segments, int rings, float smoothDeg = 70);

/// A flat, one-sided regular polygon in the XZ plane facing +Y (or -Y when `down`).
void Disc(MeshBuilder& m, float radius, int segments, bool down = false, float startDeg = 0);

/// A rod of square section from a to b (spokes, frames, rails); `up` fixes its roll.
void Rod(MeshBuilder& m, Vec3 a, Vec3 b, float width, float height, Vec3 up = {0, 1, 0});

}  // namespace modelgen
