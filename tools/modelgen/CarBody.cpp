/*
 * Turns a recipe into meshes. The constructor closes the side outline with the underside and wheel
 * arches and finds its front and rear ends, which HalfWidth needs for its tapers. The other widths
 * (glass, roof, track) derive from HalfWidth, so a change there moves them all together. Build
 * then extrudes the outline, leaves out the top edges that InOpenZone picks, and lets
 * OpenZoneWalls line that gap as a cabin tub or a load bed. Outline points hold z in x and height
 * in y; At3 converts them to space.
 */
#include "tools/modelgen/CarBody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace modelgen {
namespace {

// Facets of the rounded edges, and of each wheel arch.
int BevelSteps(const CarRecipe& s) {
    return s.coarse ? 1 : 2;
}
int ArchSegments(const CarRecipe& s) {
    return s.coarse ? 5 : 10;
}

// The cabin tub of a player's car is the open zone over the glasshouse's base.
std::optional<OpenZone> CabinZone(const CarBody& body) {
    const CarRecipe& s = body.recipe();
    if (!s.cockpit) {
        return std::nullopt;
    }
    return OpenZone{s.glass.zBase0, s.glass.zBase1, body.CabinFloorY()};
}

// Outline coordinates are (z, y), so the point's x becomes the depth and the width is given
// separately.
Vec3 At3(Vec2 zy, float x) {
    return {x, zy.y, zy.x};
}

}  // namespace

CarBody::CarBody(const CarRecipe& recipe)
    : recipe_(recipe), outline_([&] {
          std::vector<OutlinePoint> pts = recipe.top;
          // The recipe's last point is the rear bumper's lower corner, and the edge that starts
          // there runs under the car. `top` must therefore not be empty and must end at the tail.
          pts.back().kind = EdgeKind::Underside;
          float r = recipe.wheel.radius + recipe.archGap;
          // Rear arch first: the outline comes down the tail and returns forwards along the
          // bottom, so the other order would make it double back.
          for (float axle : {recipe.rearAxle, recipe.frontAxle}) {
              if (axle == recipe.rearAxle && !recipe.rearArch) {
                  continue;
              }
              auto arch =
                  ArchPoints(axle, recipe.wheel.radius, r, recipe.sillY, ArchSegments(recipe));
              pts.insert(pts.end(), arch.begin(), arch.end());
          }
          return Outline(pts, recipe.coarse ? 36.0f : 18.0f);
      }()) {
    // A crossing is only reported, with the recipe's name; the body is still built.
    if (outline_.SelfIntersects()) {
        std::fprintf(stderr, "modelgen: %s: the side outline crosses itself\n",
                     recipe.name.c_str());
    }
    // Taken from the finished outline rather than the recipe's length, so the tapers in HalfWidth
    // end exactly at the real extremes.
    front_ = rear_ = outline_.at(0).x;
    for (const auto& p : outline_.points()) {
        front_ = std::fmax(front_, p.p.x);
        rear_ = std::fmin(rear_, p.p.x);
    }
}

float CarBody::HalfWidth(float z, float y) const {
    float nose = Smoothstep(front_ - recipe_.noseLength, front_, z);
    // The edges are passed in descending order so that the result rises towards the rear.
    float tail = Smoothstep(rear_ + recipe_.tailLength, rear_, z);
    float lean = Smoothstep(recipe_.beltY - 0.45f, recipe_.beltY, y);
    return recipe_.width * 0.5f - recipe_.noseInset * nose * nose -
           recipe_.tailInset * tail * tail - recipe_.tumble * lean;
}

float CarBody::GlassHalfWidth(float z) const {
    return HalfWidth(z, recipe_.beltY) - recipe_.bevel - recipe_.glass.shoulder;
}

// Measured once, at the middle of the glass's base, so the roof has one width along its length
// even where the body tapers.
float CarBody::RoofHalfWidth() const {
    float mid = (recipe_.glass.zBase0 + recipe_.glass.zBase1) * 0.5f;
    return GlassHalfWidth(mid) - recipe_.glass.roofInset;
}

// One track serves both axles. It is set so that the wheel's outer face lies trackInset within the
// body's side, measured midway between the axles at hub height.
float CarBody::TrackHalf() const {
    float mid = (recipe_.frontAxle + recipe_.rearAxle) * 0.5f;
    return HalfWidth(mid, recipe_.wheel.radius) - recipe_.trackInset - recipe_.wheel.width * 0.5f;
}

bool CarBody::InOpenZone(size_t edge) const {
    // A bed takes precedence over the cabin; with neither, no edge is open.
    std::optional<OpenZone> zone = recipe_.bed ? recipe_.bed : CabinZone(*this);
    if (!zone || outline_.kind(edge) != EdgeKind::Surface) {
        return false;
    }
    Vec2 a = outline_.at(edge);
    Vec2 b = outline_.at(edge + 1);
    auto inside = [&](float z) { return z >= zone->z0 - 1e-3f && z <= zone->z1 + 1e-3f; };
    // Both ends must lie in the zone, so an edge that only crosses its limit stays closed; this is
    // why the outline needs corners at z0 and z1. The limit of 0.7 admits edges up to about 45
    // degrees from level and keeps steep ones as body skin.
    return inside(a.x) && inside(b.x) && outline_.EdgeNormal(edge).y > 0.7f;
}

BodyMeshes CarBody::Build() const {
    BodyMeshes out;
    out.paint.Material(recipe_.paint);
    out.trim.Material("Trim");
    out.glass.Material("Glass");
    out.inner.Material("Interior");
    Extrude(out);
    // Fills the gap that Extrude leaves, using the same choice of zone as InOpenZone; the two must
    // agree or the body would have a hole or a hidden tub.
    if (auto zone = recipe_.bed ? recipe_.bed : CabinZone(*this)) {
        OpenZoneWalls(out, *zone);
    }
    ArchBacks(out);
    Glasshouse(out);
    Fittings(out);
    return out;
}

void CarBody::Extrude(BodyMeshes& out) const {
    const Outline& o = outline_;
    size_t n = o.size();
    float b = recipe_.bevel;
    const int kBevelSteps = BevelSteps(recipe_);
    std::vector<std::vector<Vec2>> rings;
    for (int k = 0; k <= kBevelSteps; ++k) {
        float th = Rad(90.0f * static_cast<float>(k) / kBevelSteps);
        // The rings trace a quarter circle from the band to the side. With a bevel of 0.03 and two
        // steps, the middle ring at 45 degrees is inset about 0.009 from the outline and lies
        // about 0.009 within the full half-width.
        rings.push_back(o.InsetRing(b * (1 - std::cos(th))));
    }
    auto ringPoint = [&](size_t i, int k, float side) {
        float th = Rad(90.0f * static_cast<float>(k) / kBevelSteps);
        Vec2 p = o.at(i);
        // Corner i of each ring belongs to corner i of the outline, and the index wraps so that
        // the last edge closes on the first corner. The width is read at the outline's corner, not
        // the inset one, so the rounding stays a true arc.
        Vec2 q = rings[static_cast<size_t>(k)][i % n];
        return At3(q, side * (HalfWidth(p.x, p.y) - b * (1 - std::sin(th))));
    };
    // The side's true normal where it leans in and tapers: the rounded edge turns from the
    // band's normal to this one, and the side's corners carry it, so no facet or seam shows.
    auto sideNormal = [&](size_t i, float side) {
        Vec2 p = o.at(i);
        const float h = 0.01f;
        // Central differences over 1 cm either way give the slope of the width. Where the side
        // leans in with height dy is negative, so the normal tips upwards.
        float dy = (HalfWidth(p.x, p.y + h) - HalfWidth(p.x, p.y - h)) / (2 * h);
        float dz = (HalfWidth(p.x + h, p.y) - HalfWidth(p.x - h, p.y)) / (2 * h);
        return Normalize({side, -dy, -dz});
    };
    auto ringNormal = [&](size_t edge, bool atEnd, int k, float side) {
        float th = Rad(90.0f * static_cast<float>(k) / kBevelSteps);
        Vec2 n2 = o.BandNormal(edge, atEnd);
        Vec3 band{0, n2.y, n2.x};
        // At k = 0 this is purely the band's normal and at the last step purely the side's, which
        // matches the faces it joins at both ends.
        return Normalize(sideNormal(atEnd ? edge + 1 : edge, side) * std::sin(th) +
                         band * std::cos(th));
    };
    for (float side : {-1.0f, 1.0f}) {
        // Rounded edges between the band and the flat side.
        for (size_t i = 0; i < n; ++i) {
            for (int k = 0; k < kBevelSteps; ++k) {
                out.paint.QuadN(ringPoint(i, k, side), ringPoint(i + 1, k, side),
                                ringPoint(i + 1, k + 1, side), ringPoint(i, k + 1, side),
                                ringNormal(i, false, k, side), ringNormal(i, true, k, side),
                                ringNormal(i, true, k + 1, side),
                                ringNormal(i, false, k + 1, side));
            }
        }
        // The side, nearly flat.
        std::vector<Vec2> face;
        // Remembers which outline corner each kept point came from, since dropping repeats shifts
        // the numbering and the width and normal are looked up by outline corner.
        std::vector<size_t> faceIndex;
        for (size_t i = 0; i < n; ++i) {
            // Folds collapsed to one point leave repeats, which ear clipping must not see.
            Vec2 q = rings.back()[i];
            if (face.empty() ||
                std::fabs(q.x - face.back().x) + std::fabs(q.y - face.back().y) > 1e-6f) {
                face.push_back(q);
                faceIndex.push_back(i);
            }
        }
        // The ring is closed, so its last point can repeat its first, which the comparison with
        // the previous point does not catch.
        if (face.size() > 1 &&
            std::fabs(face.front().x - face.back().x) + std::fabs(face.front().y - face.back().y) <=
                1e-6f) {
            face.pop_back();
            faceIndex.pop_back();
        }
        // Both sides share the same flat shape, so checking one avoids a double message.
        if (side > 0 && PolygonSelfIntersects(face)) {
            std::fprintf(stderr, "modelgen: %s: the side's rounded edge crosses itself\n",
                         recipe_.name.c_str());
        }
        std::vector<int> tris = Triangulate(face);
        auto corner = [&](int t) {
            return ringPoint(faceIndex[static_cast<size_t>(t)], kBevelSteps, side);
        };
        auto normal = [&](int t) { return sideNormal(faceIndex[static_cast<size_t>(t)], side); };
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            out.paint.TriN(corner(tris[t]), corner(tris[t + 1]), corner(tris[t + 2]),
                           normal(tris[t]), normal(tris[t + 1]), normal(tris[t + 2]));
        }
    }
    // The band across the width; wheel wells and the underside in the dark trim (one draw
    // with the bumpers).
    out.trim.Material("Trim");
    for (size_t i = 0; i < n; ++i) {
        // These edges stay open for the tub or bed.
        if (InOpenZone(i)) {
            continue;
        }
        Vec2 na = o.BandNormal(i, false);
        Vec2 nb = o.BandNormal(i, true);
        Vec3 a3{0, na.y, na.x};
        Vec3 b3{0, nb.y, nb.x};
        MeshBuilder& m = o.kind(i) == EdgeKind::Surface ? out.paint : out.trim;
        // Uses ring 0, the same points where the rounded edges begin, so the band meets them
        // without a gap.
        m.QuadN(ringPoint(i, 0, -1), ringPoint(i + 1, 0, -1), ringPoint(i + 1, 0, 1),
                ringPoint(i, 0, 1), a3, b3, b3, a3);
    }
}

void CarBody::OpenZoneWalls(BodyMeshes& out, const OpenZone& zone) const {
    bool cabin = !recipe_.bed;
    MeshBuilder& inner = cabin ? out.inner : out.trim;
    inner.Material(cabin ? "Interior" : "Trim");
    const Outline& o = outline_;
    float b = recipe_.bevel;
    // Heights of the end walls, read from the open edges that touch the zone's ends. They remain 0
    // if no edge reaches an end, so the outline must have a corner there.
    float topFront = 0, topRear = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        if (!InOpenZone(i)) {
            continue;
        }
        Vec2 p = o.at(i);
        Vec2 q = o.at(i + 1);
        for (float s : {-1.0f, 1.0f}) {
            // The door's (or bed side's) top, then its inside face down to the floor.
            Vec3 pa = At3(p, s * (HalfWidth(p.x, p.y) - b));
            Vec3 qa = At3(q, s * (HalfWidth(q.x, q.y) - b));
            Vec3 pi = At3(p, s * GlassHalfWidth(p.x));
            Vec3 qi = At3(q, s * GlassHalfWidth(q.x));
            out.paint.QuadFacing(pa, qa, qi, pi, {0, 1, 0});
            Vec3 pf{pi.x, zone.floorY, pi.z};
            Vec3 qf{qi.x, zone.floorY, qi.z};
            // The walls face the inside of the zone, as do the two end walls below.
            inner.QuadFacing(pi, qi, qf, pf, {-s, 0, 0});
        }
        if (p.x >= zone.z1 - 1e-3f || q.x >= zone.z1 - 1e-3f) {
            topFront = p.x > q.x ? p.y : q.y;
        }
        if (p.x <= zone.z0 + 1e-3f || q.x <= zone.z0 + 1e-3f) {
            topRear = p.x < q.x ? p.y : q.y;
        }
    }
    float w0 = GlassHalfWidth(zone.z0);
    float w1 = GlassHalfWidth(zone.z1);
    inner.QuadFacing({-w0, zone.floorY, zone.z0}, {w0, zone.floorY, zone.z0},
                     {w1, zone.floorY, zone.z1}, {-w1, zone.floorY, zone.z1}, {0, 1, 0});
    inner.QuadFacing({-w1, zone.floorY, zone.z1}, {w1, zone.floorY, zone.z1},
                     {w1, topFront, zone.z1}, {-w1, topFront, zone.z1}, {0, 0, -1});
    inner.QuadFacing({-w0, zone.floorY, zone.z0}, {w0, zone.floorY, zone.z0},
                     {w0, topRear, zone.z0}, {-w0, topRear, zone.z0}, {0, 0, 1});
}

void CarBody::ArchBacks(BodyMeshes& out) const {
    // A dark wall behind each wheel, so no arch shows daylight through the body.
    out.trim.Material("Trim");
    float r = ArchRadius();
    // The wall stands 5 cm inboard of the wheel's inner face. For a 0.2 m wheel that is 0.15 m in
    // from the track; twin rear wheels need 0.29 m to clear the inner one.
    float x = TrackHalf() - recipe_.wheel.width * (recipe_.twinRear ? 1.2f : 0.5f) - 0.05f;
    for (float axle : {recipe_.rearAxle, recipe_.frontAxle}) {
        if (axle == recipe_.rearAxle && !recipe_.rearArch) {
            continue;
        }
        // The same arguments as in the constructor, so the wall's rim follows the arch cut in the
        // outline. Change both together.
        auto arch = ArchPoints(axle, recipe_.wheel.radius, r, recipe_.sillY, ArchSegments(recipe_));
        Vec2 c{axle, recipe_.sillY};
        for (float s : {-1.0f, 1.0f}) {
            for (size_t i = 0; i + 1 < arch.size(); ++i) {
                // A fan from the point on the axle's z at sill height fills the arch.
                out.trim.TriFacing(At3(c, s * x), At3(arch[i].p, s * x), At3(arch[i + 1].p, s * x),
                                   {s, 0, 0});
            }
        }
    }
}

// Works on its own copy, so the caller's recipe keeps full detail. The flag lowers the outline,
// bevel and arch facets; the wheel has separate settings.
CarRecipe Coarse(CarRecipe recipe) {
    recipe.coarse = true;
    recipe.wheel.segments = 8;
    recipe.wheel.plainInside = true;
    recipe.wheel.plain = true;
    return recipe;
}

}  // namespace modelgen
