// The glasshouse: four sides and a roof standing on the beltline, each side a frame (paint
// outside, trim inside) around its window openings, which hold outward-facing glass.
#include <algorithm>
#include <vector>

#include "tools/modelgen/CarBody.h"

namespace modelgen {
namespace {

struct Patch {
    Vec3 b0, b1, t0, t1;  ///< bottom and top edges, u = 0 at b0/t0

    // Blends along both edges by u, then between them by v, so a side whose base and roof differ
    // in length or width still maps to the unit square.
    Vec3 At(float u, float v) const { return Lerp(Lerp(b0, b1, u), Lerp(t0, t1, u), v); }
};

struct Hole {
    float u0, u1, v0, v1;
};

// Splits a patch along every hole edge, so frame and glass share their corners exactly.
void FramePatch(const Patch& p, const std::vector<Hole>& holes, Vec3 centre, BodyMeshes& out,
                bool inside, const char* innerMaterial) {
    // The cuts form a grid: one window of u 0.05 to 0.95 and v 0.05 to 0.9 gives three by three
    // cells, the middle one glass. Hole edges must stay within 0 to 1, or the grid would run past
    // the patch.
    std::vector<float> us{0, 1};
    std::vector<float> vs{0, 1};
    for (const Hole& h : holes) {
        us.insert(us.end(), {h.u0, h.u1});
        vs.insert(vs.end(), {h.v0, h.v1});
    }
    std::sort(us.begin(), us.end());
    std::sort(vs.begin(), vs.end());
    // Windows sharing an edge value would otherwise leave cells of no width.
    us.erase(std::unique(us.begin(), us.end()), us.end());
    vs.erase(std::unique(vs.begin(), vs.end()), vs.end());
    Vec3 mid = p.At(0.5f, 0.5f);
    // The corner order decides this normal's sign: the left side's comes out towards -X, the right
    // side's too, and the test against the centre flips the latter. Callers can therefore list
    // both sides alike.
    Vec3 outward = Normalize(Cross(p.b1 - p.b0, p.t0 - p.b0));
    if (Dot(outward, mid - centre) < 0) {
        outward = -outward;
    }
    out.inner.Material(innerMaterial);
    for (size_t i = 0; i + 1 < us.size(); ++i) {
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            // No hole edge crosses a cell, so its midpoint decides for the whole of it.
            float um = (us[i] + us[i + 1]) * 0.5f;
            float vm = (vs[j] + vs[j + 1]) * 0.5f;
            bool glass = std::any_of(holes.begin(), holes.end(), [&](const Hole& h) {
                return um > h.u0 && um < h.u1 && vm > h.v0 && vm < h.v1;
            });
            Vec3 a = p.At(us[i], vs[j]);
            Vec3 b = p.At(us[i + 1], vs[j]);
            Vec3 c = p.At(us[i + 1], vs[j + 1]);
            Vec3 d = p.At(us[i], vs[j + 1]);
            if (glass) {
                out.glass.QuadFacing(a, b, c, d, outward);
                continue;
            }
            out.paint.QuadFacing(a, b, c, d, outward);
            if (inside) {
                out.inner.QuadFacing(a, b, c, d, -outward);
            }
        }
    }
}

}  // namespace

void CarBody::Glasshouse(BodyMeshes& out) const {
    const GlasshouseRecipe& g = recipe_.glass;
    // A roof no higher than the beltline means no glasshouse at all.
    if (g.roofY <= recipe_.beltY) {
        return;
    }
    // Only a car with a cockpit gets inner faces; for others they would be wasted triangles.
    bool inside = recipe_.cockpit.has_value();
    float y0 = recipe_.beltY;
    float y1 = g.roofY;
    float w0 = GlassHalfWidth(g.zBase0);
    float w1 = GlassHalfWidth(g.zBase1);
    float wr = RoofHalfWidth();
    // Corners: left/right (l, r), rear/front (0, 1), base/top (b, t).
    Vec3 lb0{-w0, y0, g.zBase0}, lb1{-w1, y0, g.zBase1};
    Vec3 rb0{w0, y0, g.zBase0}, rb1{w1, y0, g.zBase1};
    Vec3 lt0{-wr, y1, g.zRoof0}, lt1{-wr, y1, g.zRoof1};
    Vec3 rt0{wr, y1, g.zRoof0}, rt1{wr, y1, g.zRoof1};
    Vec3 centre{0, (y0 + y1) * 0.5f, (g.zBase0 + g.zBase1 + g.zRoof0 + g.zRoof1) * 0.25f};

    std::vector<Hole> side;
    for (const Span& s : g.sideWindows) {
        side.push_back({s.u0, s.u1, g.sideV0, g.sideV1});
    }
    FramePatch({lb0, lb1, lt0, lt1}, side, centre, out, inside, "Interior");
    FramePatch({rb0, rb1, rt0, rt1}, side, centre, out, inside, "Interior");
    const Opening& f = g.windscreen;
    FramePatch({lb1, rb1, lt1, rt1}, {{f.u0, f.u1, f.v0, f.v1}}, centre, out, inside, "Interior");
    const Opening& r = g.rearWindow;
    // Left empty, this gives a single cell, so the rear becomes one closed panel.
    std::vector<Hole> rear;
    if (g.hasRearWindow) {
        rear.push_back({r.u0, r.u1, r.v0, r.v1});
    }
    FramePatch({rb0, lb0, rt0, lt0}, rear, centre, out, inside, "Interior");

    // Roof: a raised panel with chamfered edges.
    float rb = g.roofBevel;
    // The panel is drawn in by the bevel and raised by 0.55 of it: 0.05 gives a rise of 0.0275, so
    // the car's top lies that far above roofY. The bevel must stay below half the roof's width and
    // length, or the panel's corners would cross over.
    float up = rb * 0.55f;
    Vec3 pl0{-wr + rb, y1 + up, g.zRoof0 + rb}, pl1{-wr + rb, y1 + up, g.zRoof1 - rb};
    Vec3 pr0{wr - rb, y1 + up, g.zRoof0 + rb}, pr1{wr - rb, y1 + up, g.zRoof1 - rb};
    Vec3 roofMid{0, y1, (g.zRoof0 + g.zRoof1) * 0.5f};
    struct Q {
        Vec3 a, b, c, d;
    };
    const Q roof[] = {{lt0, lt1, pl1, pl0},
                      {rt0, rt1, pr1, pr0},
                      {lt1, rt1, pr1, pl1},
                      {lt0, rt0, pr0, pl0},
                      {pl0, pl1, pr1, pr0}};
    out.inner.Material("Headliner");
    for (const Q& q : roof) {
        Vec3 c = (q.a + q.b + q.c + q.d) * 0.25f;
        // Points from the roof's middle to the face, biased upwards, so the chamfers face out and
        // up and the panel straight up.
        Vec3 outward = c - roofMid + Vec3{0, 0.3f, 0};
        out.paint.QuadFacing(q.a, q.b, q.c, q.d, outward);
        if (inside) {
            out.inner.QuadFacing(q.a, q.b, q.c, q.d, -outward);
        }
    }
    // Puts the material back, so that faces added next without naming one don't become Headliner.
    out.inner.Material("Interior");
}

}  // namespace modelgen
