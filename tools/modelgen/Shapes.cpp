/*
 * Turns simple dimensions into faces and appends them to the caller's MeshBuilder. Flat-sided
 * solids compute corner points from half sizes and signs, while round ones build a (radius, y)
 * profile and hand it to Lathe, which sweeps it around Y and closes open ends through AddCap and
 * Disc. Each face is passed with an outward direction, which may be unnormalised or only
 * approximate. The only state shared between calls is the builder's own, such as its shading mode
 * and transform stack.
 */
#include "tools/modelgen/Shapes.h"

#include <cmath>

namespace modelgen {
namespace {

// Unit direction in the XZ plane: 0 degrees is +X and 90 is +Z.
Vec3 Radial(float deg) {
    return {std::cos(Rad(deg)), 0, std::sin(Rad(deg))};
}

// Disc draws around the origin in whatever shading is current, so flat shading and the shift to
// the cap's height must come first.
void AddCap(MeshBuilder& m, Vec2 at, int segments, bool down, float startDeg) {
    m.Flat();
    m.Push(At({0, at.y, 0}));
    Disc(m, at.x, segments, down, startDeg);
    m.Pop();
}

}  // namespace

void Box(MeshBuilder& m, Vec3 c, Vec3 size) {
    BevelBox(m, c, size, 0);
}

void BevelBox(MeshBuilder& m, Vec3 c, Vec3 size, float bevel) {
    m.Flat();
    Vec3 h = size * 0.5f;
    // Stops short of the smallest half size so no face shrinks to nothing: a 0.05 thick box allows
    // at most 0.02375.
    float b = std::fmin(bevel, std::fmin(h.x, std::fmin(h.y, h.z)) * 0.95f);
    // Each corner contributes one point on each of its three faces.
    auto px = [&](float sx, float sy, float sz) {
        return c + Vec3{sx * h.x, sy * (h.y - b), sz * (h.z - b)};
    };
    auto py = [&](float sx, float sy, float sz) {
        return c + Vec3{sx * (h.x - b), sy * h.y, sz * (h.z - b)};
    };
    auto pz = [&](float sx, float sy, float sz) {
        return c + Vec3{sx * (h.x - b), sy * (h.y - b), sz * h.z};
    };
    for (float s : {-1.0f, 1.0f}) {
        m.QuadFacing(px(s, -1, -1), px(s, 1, -1), px(s, 1, 1), px(s, -1, 1), {s, 0, 0});
        m.QuadFacing(py(-1, s, -1), py(1, s, -1), py(1, s, 1), py(-1, s, 1), {0, s, 0});
        m.QuadFacing(pz(-1, -1, s), pz(1, -1, s), pz(1, 1, s), pz(-1, 1, s), {0, 0, s});
    }
    // Without a bevel the three points of each corner coincide, so the chamfers would have no
    // area.
    if (b <= 0) {
        return;
    }
    // For each sign pair, one chamfer runs along Z, one along X and one along Y, making twelve;
    // the inner loop fills the eight corner triangles.
    for (float s : {-1.0f, 1.0f}) {
        for (float t : {-1.0f, 1.0f}) {
            m.QuadFacing(px(s, t, -1), px(s, t, 1), py(s, t, 1), py(s, t, -1), {s, t, 0});
            m.QuadFacing(py(-1, s, t), py(1, s, t), pz(1, s, t), pz(-1, s, t), {0, s, t});
            m.QuadFacing(px(s, -1, t), px(s, 1, t), pz(s, 1, t), pz(s, -1, t), {s, 0, t});
            for (float u : {-1.0f, 1.0f}) {
                m.TriFacing(px(s, t, u), py(s, t, u), pz(s, t, u), {s, t, u});
            }
        }
    }
}

void TaperBox(MeshBuilder& m, Vec3 c, Vec3 size, float topScaleX, float topScaleZ) {
    m.Flat();
    Vec3 h = size * 0.5f;
    auto p = [&](float sx, float sy, float sz) {
        // Only the top corners are scaled, so the sides lean and the axis directions passed below
        // are approximate.
        float kx = sy > 0 ? topScaleX : 1.0f;
        float kz = sy > 0 ? topScaleZ : 1.0f;
        return c + Vec3{sx * h.x * kx, sy * h.y, sz * h.z * kz};
    };
    for (float s : {-1.0f, 1.0f}) {
        m.QuadFacing(p(s, -1, -1), p(s, 1, -1), p(s, 1, 1), p(s, -1, 1), {s, 0, 0});
        m.QuadFacing(p(-1, s, -1), p(1, s, -1), p(1, s, 1), p(-1, s, 1), {0, s, 0});
        m.QuadFacing(p(-1, -1, s), p(1, -1, s), p(1, 1, s), p(-1, 1, s), {0, 0, s});
    }
}

void Lathe(MeshBuilder& m, const std::vector<Vec2>& profile, int segments, float smoothDeg,
           float startDeg, bool caps) {
    if (profile.size() < 2 || segments < 3) {
        return;
    }
    m.Smooth(smoothDeg);
    float step = 360.0f / static_cast<float>(segments);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 a = profile[i];
        Vec2 b = profile[i + 1];
        // Outside to the right of travel: the edge's outward normal in (r, y).
        Vec2 n{b.y - a.y, -(b.x - a.x)};
        for (int s = 0; s < segments; ++s) {
            // The last segment ends exactly where the first begins, so the seam is closed.
            float a0 = startDeg + step * static_cast<float>(s);
            float a1 = startDeg + step * static_cast<float>((s + 1) % segments);
            // Uses a0 plus half a step because a1 wraps: with 8 segments from 0, the last pair is
            // 315 and 0, whose average of 157.5 would point to the opposite side.
            Vec3 out = Radial(a0 + step * 0.5f) * n.x + Vec3{0, n.y, 0};
            m.QuadFacing(Radial(a0) * a.x + Vec3{0, a.y, 0}, Radial(a1) * a.x + Vec3{0, a.y, 0},
                         Radial(a1) * b.x + Vec3{0, b.y, 0}, Radial(a0) * b.x + Vec3{0, b.y, 0},
                         out);
        }
    }
    Vec2 first = profile.front();
    Vec2 last = profile.back();
    // A profile that returns to its start, such as Torus's ring, has no open end to cap.
    bool closed = std::fabs(first.x - last.x) < 1e-6f && std::fabs(first.y - last.y) < 1e-6f;
    if (!closed && caps) {
        float mean = 0;
        for (Vec2 p : profile) {
            mean += p.y;
        }
        // An end below the mean height faces down, otherwise up: for heights 0 and 1.4 the mean is
        // 0.7, so the caps face away from each other.
        mean /= static_cast<float>(profile.size());
        if (first.x > 1e-5f) {
            AddCap(m, first, segments, first.y < mean, startDeg);
        }
        if (last.x > 1e-5f) {
            AddCap(m, last, segments, last.y < mean, startDeg);
        }
    }
    m.Flat();
}

// Needs y0 below y1, or the sides face inward. The 50 degree limit covers the 45 degree turns of 8
// segments but not the roughly 51.4 of 7.
void Cylinder(MeshBuilder& m, float r0, float r1, float y0, float y1, int segments,
              float startDeg) {
    Lathe(m, {{r0, y0}, {r1, y1}}, segments, 50, startDeg);
}

void Torus(MeshBuilder& m, float major, float minor, int segments, int sides) {
    std::vector<Vec2> ring;
    for (int k = 0; k <= sides; ++k) {
        // The modulo makes the last point repeat the first exactly, which Lathe recognises as
        // closed.
        float a = 360.0f * static_cast<float>(k % sides) / static_cast<float>(sides);
        ring.push_back({major + minor * std::cos(Rad(a)), minor * std::sin(Rad(a))});
    }
    Lathe(m, ring, segments, 70);
}

void Sphere(MeshBuilder& m, float radius, int segments, int rings, float smoothDeg) {
    std::vector<Vec2> arc;
    for (int k = 0; k <= rings; ++k) {
        float phi = 180.0f * static_cast<float>(k) / static_cast<float>(rings);
        // Poles get an exact zero radius, since the float sine of 180 degrees is not quite zero;
        // the arc runs from bottom to top to keep the outside on the right.
        float r = k == 0 || k == rings ? 0.0f : radius * std::sin(Rad(phi));
        arc.push_back({r, -radius * std::cos(Rad(phi))});
    }
    Lathe(m, arc, segments, smoothDeg);
}

void Disc(MeshBuilder& m, float radius, int segments, bool down, float startDeg) {
    float step = 360.0f / static_cast<float>(segments);
    Vec3 facing{0, down ? -1.0f : 1.0f, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = startDeg + step * static_cast<float>(s);
        // Wraps as Lathe does, so a cap's rim meets the wall's edge when segments and start angle
        // match.
        float a1 = startDeg + step * static_cast<float>((s + 1) % segments);
        m.TriFacing({0, 0, 0}, Radial(a0) * radius, Radial(a1) * radius, facing);
    }
}

void Rod(MeshBuilder& m, Vec3 a, Vec3 b, float width, float height, Vec3 up) {
    m.Flat();
    Vec3 f = Normalize(b - a);
    Vec3 r = Cross(up, f);
    // A rod parallel to `up` gives no usable cross product, so a vertical rod with the default
    // `up` takes +X as its width axis.
    r = Length(r) < 1e-5f ? Vec3{1, 0, 0} : Normalize(r);
    Vec3 u = Cross(f, r);
    Vec3 hr = r * (width * 0.5f);
    Vec3 hu = u * (height * 0.5f);
    Vec3 mid = (a + b) * 0.5f;
    auto p = [&](Vec3 end, float sr, float su) { return end + hr * sr + hu * su; };
    for (float s : {-1.0f, 1.0f}) {
        m.QuadFacing(p(a, s, -1), p(b, s, -1), p(b, s, 1), p(a, s, 1), r * s);
        m.QuadFacing(p(a, -1, s), p(b, -1, s), p(b, 1, s), p(a, 1, s), u * s);
    }
    // The end faces point away from the rod's midpoint, whichever way it runs.
    m.QuadFacing(p(a, -1, -1), p(a, 1, -1), p(a, 1, 1), p(a, -1, 1), a - mid);
    m.QuadFacing(p(b, -1, -1), p(b, 1, -1), p(b, 1, 1), p(b, -1, 1), b - mid);
}

}  // namespace modelgen
