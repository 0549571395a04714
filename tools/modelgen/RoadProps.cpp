// The endless highway's pieces: a road segment that tiles along +Z, crash barriers of the same
// length, trees, a lamp post and a sign.
#include <cmath>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/RoadLayout.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

void Strip(MeshBuilder& m, float x0, float x1, float z0, float z1, float y = 0) {
    m.QuadFacing({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0});
}

// Every piece is a strip of its own, side by side in one plane: nothing overlaps, so nothing
// can fight for depth however far away it is.
MeshBuilder RoadSurface() {
    MeshBuilder m;
    const float L = kSegmentLength;
    const float h = kLineHalfWidth;
    for (float side : {-1.0f, 1.0f}) {
        auto s = [side](float x) { return side * x; };
        m.Material("Asphalt");
        Strip(m, s(h), s(kLaneWidth - h), 0, L);
        Strip(m, s(kLaneWidth + h), s(kEdgeLineX - kEdgeLineHalfWidth), 0, L);
        m.Material("LaneMark");
        Strip(m, s(kEdgeLineX - kEdgeLineHalfWidth), s(kEdgeLineX + kEdgeLineHalfWidth), 0, L);
        m.Material("Shoulder");
        Strip(m, s(kEdgeLineX + kEdgeLineHalfWidth), s(kAsphaltHalfWidth), 0, L);
        // The asphalt's edge drops to the verge.
        m.Material("Gravel");
        m.QuadFacing({s(kAsphaltHalfWidth), 0, 0}, {s(kAsphaltHalfWidth), 0, L},
                     {s(kAsphaltHalfWidth), kVergeY, L}, {s(kAsphaltHalfWidth), kVergeY, 0},
                     {side, 0, 0});
        m.Material("Grass");
        Strip(m, s(kAsphaltHalfWidth), s(kVergeHalfWidth), 0, L, kVergeY);
    }
    // Dashed lines between the lanes, never cut by a segment's end.
    for (float x : {-kLaneWidth, 0.0f, kLaneWidth}) {
        float z = 0;
        for (int k = 0; k < kDashesPerSegment; ++k) {
            float d0 = kDashPeriod * static_cast<float>(k) + (kDashPeriod - kDashLength) * 0.5f;
            float d1 = d0 + kDashLength;
            m.Material("Asphalt");
            Strip(m, x - h, x + h, z, d0);
            m.Material("LaneMark");
            Strip(m, x - h, x + h, d0, d1);
            z = d1;
        }
        m.Material("Asphalt");
        Strip(m, x - h, x + h, z, L);
    }
    return m;
}

// A W-beam rail on posts, facing -X (the road, when it stands on the right-hand verge).
MeshBuilder Barrier(bool left) {
    MeshBuilder m;
    const float L = kSegmentLength;
    m.Material("Steel");
    const Vec2 beam[] = {{0, 0.5f}, {-0.045f, 0.56f}, {-0.02f, 0.63f}, {-0.045f, 0.7f}, {0, 0.76f}};
    m.Smooth(50);
    for (size_t i = 0; i + 1 < std::size(beam); ++i) {
        Vec2 a = beam[i];
        Vec2 b = beam[i + 1];
        Vec3 out{-(b.y - a.y), b.x - a.x, 0};
        m.QuadFacing({a.x, a.y, 0}, {a.x, a.y, L}, {b.x, b.y, L}, {b.x, b.y, 0}, out);
    }
    m.Flat();
    m.QuadFacing({0.005f, 0.5f, 0}, {0.005f, 0.5f, L}, {0.005f, 0.76f, L}, {0.005f, 0.76f, 0},
                 {1, 0, 0});
    for (float z = kPostSpacing * 0.5f; z < L; z += kPostSpacing) {
        Box(m, {0.07f, 0.42f, z}, {0.1f, 0.84f, 0.08f});
        Box(m, {0.025f, 0.63f, z}, {0.05f, 0.14f, 0.06f});
    }
    if (left) {
        m.MirrorX();
    }
    return m;
}

MeshBuilder PineTree() {
    MeshBuilder m;
    Rng rng(7);
    m.Material("Bark");
    Cylinder(m, 0.16f, 0.12f, 0, 1.4f, 7);
    m.Material("LeavesDark");
    const float tiers[3][3] = {{1.7f, 0.9f, 3.5f}, {1.3f, 2.1f, 4.6f}, {0.85f, 3.3f, 5.8f}};
    for (const auto& t : tiers) {
        Lathe(m, {{0, t[1] - 0.05f}, {t[0], t[1]}, {0, t[2]}}, 8, 0, rng.Range(0, 45));
    }
    return m;
}

MeshBuilder RoundTree() {
    MeshBuilder m;
    Rng rng(11);
    m.Material("Bark");
    Cylinder(m, 0.2f, 0.14f, 0, 2.4f, 7);
    Rod(m, {0, 1.9f, 0}, {0.6f, 2.9f, 0.2f}, 0.12f, 0.12f);
    m.Material("Leaves");
    const Vec3 blobs[] = {
        {0, 3.4f, 0}, {0.8f, 3.0f, 0.3f}, {-0.7f, 3.1f, -0.4f}, {0.1f, 4.1f, 0.2f}};
    for (Vec3 c : blobs) {
        m.Push(At(c, Quat::Euler(0, rng.Range(0, 90), rng.Range(-15, 15))));
        Sphere(m, rng.Range(1.0f, 1.35f), 8, 6, 0);
        m.Pop();
    }
    return m;
}

MeshBuilder Bush() {
    MeshBuilder m;
    Rng rng(23);
    m.Material("Leaves");
    const Vec3 blobs[] = {{0, 0.45f, 0}, {0.55f, 0.35f, 0.2f}, {-0.5f, 0.32f, -0.15f}};
    for (Vec3 c : blobs) {
        m.Push(At(c, Quat::Euler(0, rng.Range(0, 90), 0)));
        Sphere(m, rng.Range(0.45f, 0.6f), 7, 5, 0);
        m.Pop();
    }
    return m;
}

// A street lamp whose arm reaches over the road towards -X (stand it on the right verge).
MeshBuilder LampPost() {
    MeshBuilder m;
    m.Material("Concrete");
    Cylinder(m, 0.22f, 0.2f, 0, 0.35f, 8);
    m.Material("Pole");
    Cylinder(m, 0.09f, 0.065f, 0.35f, 9.0f, 10);
    Rod(m, {0, 8.85f, 0}, {-2.3f, 9.15f, 0}, 0.08f, 0.08f);
    TaperBox(m, {-2.45f, 9.12f, 0}, {0.7f, 0.16f, 0.32f}, 0.85f, 0.7f);
    m.Material("LampLight");
    m.QuadFacing({-2.75f, 9.035f, -0.13f}, {-2.15f, 9.035f, -0.13f}, {-2.15f, 9.035f, 0.13f},
                 {-2.75f, 9.035f, 0.13f}, {0, -1, 0});
    return m;
}

// A direction sign on two posts, its face towards -Z (towards drivers coming along +Z).
MeshBuilder SignPost() {
    MeshBuilder m;
    m.Material("Pole");
    for (float x : {-1.1f, 1.1f}) {
        Box(m, {x, 1.7f, 0.08f}, {0.1f, 3.4f, 0.1f});
    }
    m.Material("SignWhite");
    BevelBox(m, {0, 2.7f, 0.0f}, {3.1f, 1.7f, 0.05f}, 0.02f);
    m.Material("SignGreen");
    Box(m, {0, 2.7f, -0.03f}, {2.96f, 1.56f, 0.02f});
    // Bars of "lettering" and an arrow, white on green.
    m.Material("SignWhite");
    const float bars[][3] = {{-0.3f, 3.15f, 1.8f}, {-0.55f, 2.8f, 1.3f}, {-0.2f, 2.3f, 2.0f}};
    for (const auto& b : bars) {
        Box(m, {b[0], b[1], -0.045f}, {b[2], 0.14f, 0.01f});
    }
    Box(m, {1.05f, 2.55f, -0.045f}, {0.1f, 0.6f, 0.01f});
    m.TriFacing({0.85f, 2.85f, -0.05f}, {1.25f, 2.85f, -0.05f}, {1.05f, 3.15f, -0.05f}, {0, 0, -1});
    return m;
}

ModelEntry Single(const char* name, const char* kind, MeshBuilder (*make)()) {
    return {name, kind, [name, make](Palette&, std::string*) {
                Node n;
                n.name = name;
                n.mesh = make();
                return std::vector<Node>{n};
            }};
}

}  // namespace

std::vector<ModelEntry> RoadProps() {
    return {
        Single("RoadSegment", "road", RoadSurface),
        {"CrashBarrierRight", "barrier",
         [](Palette&, std::string*) {
             Node n;
             n.name = "CrashBarrierRight";
             n.mesh = Barrier(false);
             return std::vector<Node>{n};
         }},
        {"CrashBarrierLeft", "barrier",
         [](Palette&, std::string*) {
             Node n;
             n.name = "CrashBarrierLeft";
             n.mesh = Barrier(true);
             return std::vector<Node>{n};
         }},
        Single("TreePine", "tree", PineTree),
        Single("TreeRound", "tree", RoundTree),
        Single("Bush", "tree", Bush),
        Single("LampPost", "post", LampPost),
        Single("SignPost", "post", SignPost),
    };
}

}  // namespace modelgen
