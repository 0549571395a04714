// Fittings: what is set against the body's nose and tail (lamps, plates, grille, bumper strips)
// and along its sills.
#include <cmath>

#include "tools/modelgen/CarBody.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

struct SurfaceSpot {
    Vec3 centre;  ///< on the surface
    Quat facing;  ///< local +Z along the surface's outward normal, +Y up the surface
};

// Finds where a fitting at height y touches the nose (front) or tail, and how it faces.
bool Spot(const CarBody& body, float y, bool front, SurfaceSpot* spot) {
    float z = 0;
    Vec2 n;
    if (!body.outline().Extreme(y, front, &z, &n)) {
        return false;
    }
    Vec3 fwd = Normalize({0, n.y, n.x});
    Vec3 up = Vec3{0, fwd.z, -fwd.y} * (fwd.z >= 0 ? 1.0f : -1.0f);
    spot->centre = {0, y, z};
    spot->facing = Quat::FromAxes(Cross(up, fwd), up, fwd);
    return true;
}

// A box standing `proud` out of the surface, `depth` deep, at the lamp's place (and its mirror
// image when it is off the centre line).
void OnSurface(const CarBody& body, MeshBuilder& m, const Lamp& lamp, bool front, float depth,
               float proud, float grow) {
    SurfaceSpot s;
    if (!Spot(body, lamp.y, front, &s)) {
        return;
    }
    // Keep it inside the rounded edge of the body.
    float limit = body.HalfWidth(s.centre.z, lamp.y) - body.recipe().bevel * 1.3f;
    float w = std::fmin(lamp.w, 2 * limit);
    float x = lamp.x == 0 ? 0.0f : std::fmin(lamp.x, limit - w * 0.5f);
    Vec3 size{w + grow, lamp.h + grow, depth};
    // Thin lit lenses need no rounding; the rest catch the light on a small chamfer.
    float bevel = depth < 0.03f || body.recipe().coarse ? 0.0f : std::fmin(0.012f, lamp.h * 0.2f);
    for (float side : {1.0f, -1.0f}) {
        if (x == 0 && side < 0) {
            break;
        }
        Vec3 local{side * x, 0, proud - depth * 0.5f};
        m.Push(At(s.centre + s.facing.Rotate(local), s.facing));
        BevelBox(m, {}, size, bevel);
        m.Pop();
    }
}

}  // namespace

void CarBody::Fittings(BodyMeshes& out) const {
    const CarRecipe& s = recipe_;
    // Bumper strips first: lamps and plates stand proud of them.
    float bumperW = 2 * (HalfWidth(front_, s.frontBumperY) - s.bevel);
    out.trim.Material("Trim");
    OnSurface(*this, out.trim, {0, s.frontBumperY, bumperW, s.bumperHeight}, true, 0.2f, 0.02f, 0);
    bumperW = 2 * (HalfWidth(rear_, s.rearBumperY) - s.bevel);
    OnSurface(*this, out.trim, {0, s.rearBumperY, bumperW, s.bumperHeight}, false, 0.2f, 0.02f, 0);
    if (s.grille.w > 0) {
        OnSurface(*this, out.trim, s.grille, true, 0.1f, 0.012f, 0);
    }
    out.trim.Material("Plate");
    OnSurface(*this, out.trim, s.frontPlate, true, 0.05f, 0.03f, 0);
    OnSurface(*this, out.trim, s.rearPlate, false, 0.05f, 0.03f, 0);

    out.headlights.Material("Headlight");
    for (const Lamp& l : s.headlights) {
        OnSurface(*this, out.headlights, l, true, 0.1f, 0.012f, 0);
    }
    // Tail and indicator lenses twice: an unlit one, and a lit one just over it that the game
    // switches on and off.
    out.lamps.Material("TailLamp");
    out.brake.Material("BrakeLight");
    for (const Lamp& l : s.taillights) {
        OnSurface(*this, out.lamps, l, false, 0.1f, 0.012f, 0);
        OnSurface(*this, out.brake, l, false, 0.02f, 0.026f, 0.006f);
    }
    out.lamps.Material("Indicator");
    out.indicator.Material("IndicatorLight");
    for (const Lamp& l : s.indicatorsFront) {
        OnSurface(*this, out.lamps, l, true, 0.1f, 0.012f, 0);
        OnSurface(*this, out.indicator, l, true, 0.02f, 0.026f, 0.006f);
    }
    for (const Lamp& l : s.indicatorsRear) {
        OnSurface(*this, out.lamps, l, false, 0.1f, 0.012f, 0);
        OnSurface(*this, out.indicator, l, false, 0.02f, 0.026f, 0.006f);
    }

    if (s.wing) {
        const Wing& w = *s.wing;
        // Part of the paint: the body node keeps its one material.
        BevelBox(out.paint, {0, w.y, w.z}, {w.width, 0.035f, w.chord}, 0.012f);
        for (float side : {-1.0f, 1.0f}) {
            Box(out.paint, {side * w.width * 0.33f, (w.y + w.deckY) * 0.5f, w.z - 0.02f},
                {0.04f, w.y - w.deckY, w.chord * 0.5f});
        }
    }
    if (s.sideVent) {
        const SideVent& v = *s.sideVent;
        out.trim.Material("Trim");
        for (float side : {-1.0f, 1.0f}) {
            float x = HalfWidth(v.z, v.y) - 0.012f;
            BevelBox(out.trim, {side * x, v.y, v.z}, {0.04f, v.height, v.length}, 0.012f);
        }
    }
    if (s.sideSkirts) {
        out.trim.Material("Trim");
        float r = ArchRadius();
        float z0 = s.rearAxle + r;
        float z1 = s.frontAxle - r;
        float y = s.sillY + 0.04f;
        float x = HalfWidth((z0 + z1) * 0.5f, y) - 0.012f;
        for (float side : {-1.0f, 1.0f}) {
            BevelBox(out.trim, {side * x, y, (z0 + z1) * 0.5f}, {0.05f, 0.09f, z1 - z0 - 0.02f},
                     0.015f);
        }
    }
}

}  // namespace modelgen
