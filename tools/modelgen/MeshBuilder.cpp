/*
 * Gathers triangles and turns them into indexed vertex lists, one per material. The shape methods
 * end in Add, which places a face by the current transform, settles its winding, drops it if
 * degenerate and stamps it with the current material and smoothing group; changing that state
 * later leaves stored faces alone. Build then derives normals and merges equal vertices. It needs
 * the full set of faces first, since a smooth corner depends on its neighbours.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

namespace modelgen {
namespace {

constexpr float kMinArea = 1e-9f;

Vec3 FaceNormal(const Vec3 p[3]) {
    return Cross(p[1] - p[0], p[2] - p[0]);
}

// Interior angle at corner i, the weight of that face in the corner's averaged normal.
float CornerAngle(const Vec3 p[3], int i) {
    // Where a square is split, a corner on the diagonal belongs to two triangles at 45 degrees
    // each, so together they weigh as much as one undivided 90-degree corner.
    Vec3 a = Normalize(p[(i + 1) % 3] - p[i]);
    Vec3 b = Normalize(p[(i + 2) % 3] - p[i]);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f));
}

using PosKey = std::tuple<int, long, long, long>;
// Rounds positions to 1e-5, so corners that differ by float noise can still meet for smoothing;
// 0.2 becomes 20000. The group is part of the key, which keeps separate groups from blending where
// they touch.
PosKey KeyOf(int group, Vec3 p) {
    auto q = [](float v) { return std::lround(static_cast<double>(v) * 1e5); };
    return {group, q(p.x), q(p.y), q(p.z)};
}

// Vertices are merged only when every bit matches, so output is deterministic.
struct VertexKey {
    std::uint32_t bits[8];
    bool operator<(const VertexKey& o) const { return std::memcmp(bits, o.bits, sizeof bits) < 0; }
};
VertexKey KeyOf(const MeshBuilder::Vertex& v) {
    VertexKey k{};
    float f[8] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, v.uv.x, v.uv.y};
    for (int i = 0; i < 8; ++i) {
        float x = f[i] == 0.0f ? 0.0f : f[i];  // -0 and +0 are one value
        std::memcpy(&k.bits[i], &x, 4);
    }
    return k;
}

}  // namespace

void MeshBuilder::Material(const std::string& name) {
    auto it = std::find(materials_.begin(), materials_.end(), name);
    if (it == materials_.end()) {
        materials_.push_back(name);
        material_ = static_cast<int>(materials_.size()) - 1;
    } else {
        material_ = static_cast<int>(it - materials_.begin());
    }
}

void MeshBuilder::Flat() {
    group_ = -1;
}

void MeshBuilder::Smooth(float angleDeg) {
    // A new group is opened even for an angle used before. The cosine is kept because Build
    // compares dot products: Smooth(30) stores about 0.866, so faces 20 degrees apart (0.940)
    // blend and faces 45 apart (0.707) do not.
    groupCos_.push_back(std::cos(Rad(angleDeg)));
    group_ = static_cast<int>(groupCos_.size()) - 1;
}

void MeshBuilder::Push(const Xform& x) {
    stack_.push_back(Current() * x);
}

void MeshBuilder::Pop() {
    if (!stack_.empty()) {
        stack_.pop_back();
    }
}

void MeshBuilder::Add(Face f) {
    if (material_ < 0) {
        // Faces added before any Material call go under this name, which the Palette constructor
        // does not define.
        Material("Default");
    }
    Xform x = Current();
    for (int i = 0; i < 3; ++i) {
        f.p[i] = x.Point(f.p[i]);
        if (f.explicitNormals) {
            f.n[i] = x.Normal(f.n[i]);
        }
    }
    // A transform with a mirroring scale turns faces inside out; keep them facing out.
    if (x.s.x * x.s.y * x.s.z < 0) {
        // One negative factor mirrors, two make a rotation: (-1, 1, 1) gives -1 and swaps, (-1,
        // -1, 1) gives 1 and does not. Normals and uvs move with their corners.
        std::swap(f.p[1], f.p[2]);
        std::swap(f.n[1], f.n[2]);
        std::swap(f.uv[1], f.uv[2]);
    }
    if (Length(FaceNormal(f.p)) < kMinArea) {
        return;
    }
    if (f.explicitNormals && Dot(FaceNormal(f.p), f.n[0] + f.n[1] + f.n[2]) < 0) {
        std::swap(f.p[1], f.p[2]);
        std::swap(f.n[1], f.n[2]);
        std::swap(f.uv[1], f.uv[2]);
    }
    f.material = material_;
    f.group = group_;
    faces_.push_back(f);
}

void MeshBuilder::Tri(Vec3 a, Vec3 b, Vec3 c) {
    Face f;
    f.p[0] = a;
    f.p[1] = b;
    f.p[2] = c;
    Add(f);
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Split along the shorter diagonal, which keeps warped quads closest to their corners.
    if (Length(c - a) <= Length(d - b)) {
        Tri(a, b, c);
        Tri(a, c, d);
    } else {
        Tri(a, b, d);
        Tri(b, c, d);
    }
}

void MeshBuilder::TriFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    if (Dot(Cross(b - a, c - a), outward) < 0) {
        std::swap(b, c);
    }
    Tri(a, b, c);
}

void MeshBuilder::QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // The two triangles' cross products are added, so a warped quad is judged as a whole; swapping
    // b and d reverses the winding but keeps a and c opposite.
    if (Dot(Cross(b - a, c - a) + Cross(c - a, d - a), outward) < 0) {
        std::swap(b, d);
    }
    Quad(a, b, c, d);
}

void MeshBuilder::TriN(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    Face f;
    f.p[0] = a;
    f.p[1] = b;
    f.p[2] = c;
    f.n[0] = Normalize(na);
    f.n[1] = Normalize(nb);
    f.n[2] = Normalize(nc);
    f.explicitNormals = true;
    Add(f);
}

void MeshBuilder::QuadN(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd) {
    TriN(a, b, c, na, nb, nc);
    TriN(a, c, d, na, nc, nd);
}

void MeshBuilder::QuadUV(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Face f;
    f.hasUV = true;
    f.p[0] = a;
    f.p[1] = b;
    f.p[2] = c;
    f.uv[0] = {0, 0};
    f.uv[1] = {1, 0};
    f.uv[2] = {1, 1};
    Add(f);
    // Add took its own copy, so corner a and its uv are still as set above, whatever the transform
    // did.
    f.p[1] = c;
    f.p[2] = d;
    f.uv[1] = {1, 1};
    f.uv[2] = {0, 1};
    Add(f);
}

void MeshBuilder::Append(const MeshBuilder& other) {
    int savedMaterial = material_;
    int savedGroup = group_;
    std::vector<int> groupMap;
    // Group numbers are local to a builder: with two groups here already, the other's group 0
    // becomes 2.
    for (float c : other.groupCos_) {
        groupCos_.push_back(c);
        groupMap.push_back(static_cast<int>(groupCos_.size()) - 1);
    }
    // The other builder must not be this one, because Add grows faces_ during the loop.
    for (const Face& src : other.faces_) {
        Material(other.materials_[static_cast<size_t>(src.material)]);
        group_ = src.group < 0 ? -1 : groupMap[static_cast<size_t>(src.group)];
        Face f = src;
        Add(f);
    }
    material_ = savedMaterial;
    group_ = savedGroup;
}

void MeshBuilder::MirrorX() {
    // Acts on faces already placed, so the current transform plays no part and faces added later
    // are not mirrored.
    for (Face& f : faces_) {
        for (int i = 0; i < 3; ++i) {
            f.p[i].x = -f.p[i].x;
            f.n[i].x = -f.n[i].x;
        }
        std::swap(f.p[1], f.p[2]);
        std::swap(f.n[1], f.n[2]);
        std::swap(f.uv[1], f.uv[2]);
    }
}

std::vector<MeshBuilder::Primitive> MeshBuilder::Build() const {
    std::vector<Vec3> faceN(faces_.size());
    std::map<PosKey, std::vector<std::pair<size_t, int>>> corners;
    for (size_t i = 0; i < faces_.size(); ++i) {
        faceN[i] = Normalize(FaceNormal(faces_[i].p));
        if (faces_[i].group >= 0 && !faces_[i].explicitNormals) {
            for (int c = 0; c < 3; ++c) {
                corners[KeyOf(faces_[i].group, faces_[i].p[c])].push_back({i, c});
            }
        }
    }
    auto cornerNormal = [&](size_t i, int c) {
        const Face& f = faces_[i];
        if (f.explicitNormals) {
            return f.n[c];
        }
        if (f.group < 0) {
            return faceN[i];
        }
        float cosLimit = groupCos_[static_cast<size_t>(f.group)];
        Vec3 sum;
        for (auto [j, cj] : corners[KeyOf(f.group, f.p[c])]) {
            // A face always counts for itself, and the small slack admits faces right at the limit
            // despite rounding. The test is made from this face's side, so two faces at one corner
            // can get different normals and thus separate vertices.
            if (j == i || Dot(faceN[i], faceN[j]) >= cosLimit - 1e-6f) {
                sum += faceN[j] * CornerAngle(faces_[j].p, cj);
            }
        }
        return Length(sum) > 1e-9f ? Normalize(sum) : faceN[i];
    };

    std::vector<Primitive> prims(materials_.size());
    std::vector<std::map<VertexKey, std::uint32_t>> seen(materials_.size());
    for (size_t m = 0; m < materials_.size(); ++m) {
        prims[m].material = materials_[m];
    }
    for (size_t i = 0; i < faces_.size(); ++i) {
        const Face& f = faces_[i];
        auto m = static_cast<size_t>(f.material);
        Primitive& prim = prims[m];
        prim.hasUV = prim.hasUV || f.hasUV;
        for (int c = 0; c < 3; ++c) {
            Vertex v{f.p[c], cornerNormal(i, c), f.uv[c]};
            // The index is the list's size before the push, so a new vertex must be appended at
            // once. An axis-aligned flat cube of 12 triangles ends with 24 vertices and 36
            // indices, as its corners have three normals each.
            auto [it, fresh] =
                seen[m].try_emplace(KeyOf(v), static_cast<std::uint32_t>(prim.vertices.size()));
            if (fresh) {
                prim.vertices.push_back(v);
            }
            prim.indices.push_back(it->second);
        }
    }
    std::erase_if(prims, [](const Primitive& p) { return p.indices.empty(); });
    return prims;
}

}  // namespace modelgen
