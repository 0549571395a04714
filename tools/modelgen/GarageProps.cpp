// The garage: a turntable stand the display car stands on, and a showroom around it.
#include <cmath>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

constexpr float kStandRadius = 2.7f;
constexpr float kStandTop = 0.16f;

// The fixed base ring with its glowing band; the turning disc is a child node.
std::vector<Node> TurntableStand(Palette&, std::string*) {
    Node base;
    base.name = "TurntableStand";
    MeshBuilder& m = base.mesh;
    m.Material("StandBase");
    Lathe(m,
          {{kStandRadius + 0.12f, 0},
           {kStandRadius + 0.12f, 0.05f},
           {kStandRadius + 0.02f, 0.1f},
           {kStandRadius + 0.02f, 0.12f}},
          64, 40, 0, false);
    m.Material("StandRing");
    Lathe(m, {{kStandRadius + 0.121f, 0.012f}, {kStandRadius + 0.121f, 0.035f}}, 64, 40, 0, false);

    Node& disc = base.Add("Turntable");
    MeshBuilder& d = disc.mesh;
    d.Material("StandTop");
    Lathe(d,
          {{kStandRadius, 0.02f},
           {kStandRadius, kStandTop - 0.02f},
           {kStandRadius - 0.02f, kStandTop},
           {2.25f, kStandTop}},
          64, 40, 0, false);
    d.Material("StandRing");
    Lathe(d, {{2.25f, kStandTop}, {2.15f, kStandTop}}, 64, 40, 0, false);
    d.Material("StandTop");
    Lathe(d, {{2.15f, kStandTop}, {0, kStandTop}}, 64, 40, 0, false);
    return {base};
}

// A floor of 2 m tiles in two greys, 24 m square, centred on the stand.
std::vector<Node> ShowroomFloor(Palette&, std::string*) {
    Node n;
    n.name = "ShowroomFloor";
    const int tiles = 12;
    const float size = 2;
    float start = -size * tiles * 0.5f;
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            n.mesh.Material((i + j) % 2 == 0 ? "ShowroomFloor" : "ShowroomTile");
            float x0 = start + size * static_cast<float>(i);
            float z0 = start + size * static_cast<float>(j);
            n.mesh.QuadFacing({x0, 0, z0}, {x0 + size, 0, z0}, {x0 + size, 0, z0 + size},
                              {x0, 0, z0 + size}, {0, 1, 0});
        }
    }
    return {n};
}

// A seamless backdrop: the floor sweeps up into a wall behind the car (at +Z), facing -Z.
std::vector<Node> ShowroomBackdrop(Palette&, std::string*) {
    Node n;
    n.name = "ShowroomBackdrop";
    MeshBuilder& m = n.mesh;
    m.Material("ShowroomWall");
    m.Smooth(40);
    const float halfW = 14;
    const float zStart = 6;
    const float radius = 3;
    std::vector<Vec2> profile;  // (z, y)
    profile.push_back({zStart - 2, 0.002f});
    for (int k = 0; k <= 8; ++k) {
        float a = Rad(90.0f * static_cast<float>(k) / 8);
        profile.push_back({zStart + radius * std::sin(a), 0.002f + radius * (1 - std::cos(a))});
    }
    profile.push_back({zStart + radius, 9});
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 a = profile[i];
        Vec2 b = profile[i + 1];
        Vec3 facing{0, b.x - a.x, -(b.y - a.y)};
        m.QuadFacing({-halfW, a.y, a.x}, {halfW, a.y, a.x}, {halfW, b.y, b.x}, {-halfW, b.y, b.x},
                     facing);
    }
    // Orange accent strip along the foot of the wall.
    m.Material("ShowroomAccent");
    m.QuadFacing({-halfW, 3.4f, zStart + radius - 0.01f}, {halfW, 3.4f, zStart + radius - 0.01f},
                 {halfW, 3.6f, zStart + radius - 0.01f}, {-halfW, 3.6f, zStart + radius - 0.01f},
                 {0, 0, -1});
    return {n};
}

// A studio light on a tripod: a glowing panel on a stand, turned towards -Z.
std::vector<Node> ShowroomLight(Palette&, std::string*) {
    Node n;
    n.name = "ShowroomLight";
    MeshBuilder& m = n.mesh;
    m.Material("Pole");
    for (int k = 0; k < 3; ++k) {
        float a = Rad(120.0f * static_cast<float>(k) + 90);
        Rod(m, {0, 1.0f, 0}, {std::cos(a) * 0.6f, 0, std::sin(a) * 0.6f}, 0.03f, 0.03f);
    }
    Cylinder(m, 0.025f, 0.02f, 0.9f, 2.6f, 8);
    m.Push(At({0, 2.75f, 0}, Quat::Euler(15, 0, 0)));
    m.Material("StandBase");
    BevelBox(m, {0, 0, 0.05f}, {0.9f, 0.6f, 0.12f}, 0.03f);
    m.Material("StudioLight");
    m.QuadFacing({-0.4f, -0.26f, -0.012f}, {0.4f, -0.26f, -0.012f}, {0.4f, 0.26f, -0.012f},
                 {-0.4f, 0.26f, -0.012f}, {0, 0, -1});
    m.Pop();
    return {n};
}

}  // namespace

std::vector<ModelEntry> GarageProps() {
    return {
        {"TurntableStand", "garage", TurntableStand},
        {"ShowroomFloor", "garage", ShowroomFloor},
        {"ShowroomBackdrop", "garage", ShowroomBackdrop},
        {"ShowroomLight", "garage", ShowroomLight},
    };
}

}  // namespace modelgen
