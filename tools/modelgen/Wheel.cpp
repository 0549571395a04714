#include "tools/modelgen/Wheel.h"

#include <cmath>
#include <vector>

#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

// Profiles are drawn about the Y axis and turned onto X: +Y becomes +X (the outer face).
const Quat kAxleAlongX = Quat::Axis({0, 0, 1}, -90);

void Tyre(MeshBuilder& m, const WheelRecipe& s, float offset) {
    float R = s.radius;
    float h = s.width * 0.5f;
    float rim = s.rimRadius;
    m.Material("Tyre");
    m.Push(At({offset, 0, 0}, kAxleAlongX));
    std::vector<Vec2> profile;
    if (!s.plainInside) {
        profile = {{rim, -h + 0.012f}, {R - 0.045f, -h}, {R - 0.012f, -h + 0.022f}};
    } else {
        profile = {{R - 0.045f, -h}};  // the back plate closes it from here to the hub
    }
    profile.insert(profile.end(), {{R, -h + 0.05f}, {R, h - 0.05f}});
    if (!s.plain) {
        profile.push_back({R - 0.012f, h - 0.022f});
    }
    profile.insert(profile.end(), {{R - 0.045f, h}, {rim, h - 0.012f}});
    Lathe(m, profile, s.segments, 50, 0, false);
    m.Pop();
}

// The back plate, so the wheel is not hollow seen from the car's other side.
void BackPlate(MeshBuilder& m, const WheelRecipe& s) {
    float h = s.width * 0.5f;
    m.Material("Tyre");
    if (s.plainInside) {
        m.Push(At({0, -h, 0}));
        Disc(m, s.radius - 0.045f, s.segments, true);
    } else {
        m.Push(At({0, -h + 0.014f, 0}));
        Disc(m, s.rimRadius + 0.005f, s.segments, true);
    }
    m.Pop();
}

void Rim(MeshBuilder& m, const WheelRecipe& s, float offset) {
    float h = s.width * 0.5f;
    float rim = s.rimRadius;
    float dish = h - 0.06f;
    m.Material(s.darkRim ? "RimDark" : "Rim");
    m.Push(At({offset, 0, 0}, kAxleAlongX));
    if (s.plain) {
        // One shallow dish from the tyre's edge to the hub.
        Lathe(m, {{rim, h - 0.012f}, {0, dish}}, s.segments, 40, 0, false);
        BackPlate(m, s);
        m.Pop();
        return;
    }
    Lathe(m, {{rim, h - 0.012f}, {rim - 0.022f, h - 0.012f}, {rim - 0.03f, dish}, {0, dish}},
          s.segments, 40, 0, false);
    // Spokes from the hub to the lip, standing out of the dish.
    float step = 360.0f / static_cast<float>(s.spokes);
    for (int k = 0; k < s.spokes; ++k) {
        float a = Rad(90 + step * static_cast<float>(k));
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Vec3 y{0, dish + 0.022f, 0};
        Rod(m, y + dir * 0.04f, y + dir * (rim - 0.024f), rim * 0.16f, 0.036f, {0, 1, 0});
    }
    // Hub cap.
    Cylinder(m, rim * 0.24f, rim * 0.2f, dish, h - 0.015f, 10);
    BackPlate(m, s);
    m.Pop();
}

}  // namespace

MeshBuilder MakeWheel(const WheelRecipe& recipe, bool rightSide, bool twin) {
    MeshBuilder m;
    if (twin) {
        // Twin tyres: the outer one on the pivot, the inner one beside it towards the car.
        float shift = recipe.width * 1.04f;
        Tyre(m, recipe, 0);
        Rim(m, recipe, 0);
        Tyre(m, recipe, -shift);
        Rim(m, recipe, -shift);
    } else {
        Tyre(m, recipe, 0);
        Rim(m, recipe, 0);
    }
    if (!rightSide) {
        m.MirrorX();
    }
    return m;
}

}  // namespace modelgen
