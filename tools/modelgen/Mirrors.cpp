#include "tools/modelgen/Mirrors.h"

#include <cmath>

#include "tools/modelgen/Shapes.h"

namespace modelgen {

Quat MirrorFacing(Vec3 mirror, Vec3 eye, Vec3 look) {
    // The normal halves the angle between the ray to the eye and the ray to what is seen.
    Vec3 n = Normalize(Normalize(eye - mirror) + Normalize(look));
    return Quat::UpForward(n, {0, 1, 0});
}

MirrorFrame DoorMirrorFrame(const CarBody& body, float side, Vec3 eye) {
    const CarRecipe& s = body.recipe();
    float z = s.glass.zBase1 - 0.2f;
    Vec3 p{side * (body.GlassHalfWidth(z) + 0.17f), s.beltY + 0.1f, z};
    return {p, MirrorFacing(p, eye, {side * 0.08f, -0.02f, -1})};
}

namespace {

// Where the windscreen is at height y (it runs from its base on the beltline to the roof).
float WindscreenZ(const CarBody& body, float y) {
    const CarRecipe& s = body.recipe();
    float t = (y - s.beltY) / (s.glass.roofY - s.beltY);
    return s.glass.zBase1 + (s.glass.zRoof1 - s.glass.zBase1) * t;
}

float WindscreenY(const CarBody& body, float z) {
    const CarRecipe& s = body.recipe();
    float t = (z - s.glass.zBase1) / (s.glass.zRoof1 - s.glass.zBase1);
    return s.beltY + (s.glass.roofY - s.beltY) * t;
}

}  // namespace

MirrorFrame RearViewFrame(const CarBody& body, Vec3 eye) {
    const GlasshouseRecipe& g = body.recipe().glass;
    // Half a metre ahead of the eye, hung just under the glass (or the roof): well inside the
    // driver's view even under a steeply raked windscreen.
    float z = eye.z + 0.5f;
    float y = std::fmin(WindscreenY(body, z) - 0.07f, g.roofY - 0.07f);
    // Never below the eye, where it would hide the road.
    y = std::fmax(y, std::fmin(eye.y + 0.06f, g.roofY - 0.07f));
    z = std::fmin(z, WindscreenZ(body, y + 0.05f) - 0.05f);
    Vec3 p{0, y, z};
    return {p, MirrorFacing(p, eye, {0, -0.03f, -1})};
}

void DoorMirrorHousing(MeshBuilder& m) {
    m.Material("Trim");
    BevelBox(m, {0, -0.04f, 0}, {0.2f, 0.075f, 0.125f}, 0.025f);
}

void DoorMirrorArm(const CarBody& body, MeshBuilder& m, const MirrorFrame& f, float side) {
    const CarRecipe& s = body.recipe();
    m.Material("Trim");
    Vec3 from = f.position + Vec3{-side * 0.07f, -0.035f, 0.02f};
    Vec3 to{side * (body.GlassHalfWidth(f.position.z) + 0.01f), s.beltY + 0.03f,
            f.position.z + 0.03f};
    Rod(m, from, to, 0.05f, 0.03f);
}

void RearViewHousing(MeshBuilder& m) {
    m.Material("Trim");
    BevelBox(m, {0, -0.018f, 0}, {0.27f, 0.034f, 0.08f}, 0.012f);
}

void RearViewStem(const CarBody& body, MeshBuilder& m, const MirrorFrame& f) {
    m.Material("Trim");
    float y = f.position.y + 0.07f;
    Rod(m, f.position + Vec3{0, 0.02f, 0.01f}, {0, y, WindscreenZ(body, y) - 0.004f}, 0.022f,
        0.018f, {0, 0, 1});
}

MeshBuilder MirrorGlass(float hw, float hh) {
    MeshBuilder m;
    m.Material("Mirror");
    // In the XZ plane, facing +Y: u runs along x, v up the glass.
    m.QuadUV({hw, 0, -hh}, {-hw, 0, -hh}, {-hw, 0, hh}, {hw, 0, hh});
    return m;
}

void TrafficDoorMirrors(const CarBody& body, MeshBuilder& trim) {
    const CarRecipe& s = body.recipe();
    for (float side : {-1.0f, 1.0f}) {
        // Seen from a nominal driver's place: only the look of the housing matters here.
        Vec3 eye{-0.35f, s.beltY + 0.25f, s.glass.zBase1 - 1.1f};
        MirrorFrame f = DoorMirrorFrame(body, side, eye);
        trim.Push(At(f.position, f.rotation));
        DoorMirrorHousing(trim);  // dark all over: from behind, the glass is not seen
        trim.Pop();
        DoorMirrorArm(body, trim, f, side);
    }
}

}  // namespace modelgen
