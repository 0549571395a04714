// The built-in shapes. Front faces wind clockwise as seen from outside (left-handed frame).
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Collects a mesh's data. The three vertex arrays grow together, so one index means the same
// vertex in each, and tri holds three such indices per triangle.
struct Builder {
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tri;

    // Returns the new vertex's index, for use in Quad or tri.
    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        pos.push_back(p);
        nrm.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(pos.size() - 1);
    }
    /// A quad given as seen from its front: bottom-left, top-left, top-right, bottom-right.
    void Quad(std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
        // Both triangles run clockwise and share the diagonal from bottom-left to top-right.
        tri.insert(tri.end(), {bl, tl, tr, bl, tr, br});
    }
    // Moves the arrays into the mesh, so the builder is spent afterwards.
    std::unique_ptr<Mesh> Finish(std::string name) {
        auto m = std::make_unique<Mesh>(std::move(name));
        m->vertices(std::move(pos));
        m->normals(std::move(nrm));
        m->uv(std::move(uv));
        m->triangles(std::move(tri));
        return m;
    }
};

// Each face gets four vertices of its own, 24 in all, because corners shared between faces would
// need one normal for three directions.
std::unique_ptr<Mesh> Cube() {
    Builder b;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : normals) {
        // The face's up direction must not be parallel to its normal, or the cross product below
        // would be zero; the top and bottom faces therefore use forward.
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        Vector3 u = Vector3::Cross(v, -n);  // the viewer's right when looking at the face
        Vector3 c = n * 0.5f;
        u = u * 0.5f;
        v = v * 0.5f;
        std::uint32_t bl = b.Add(c - u - v, n, {0, 0});
        std::uint32_t tl = b.Add(c - u + v, n, {0, 1});
        std::uint32_t tr = b.Add(c + u + v, n, {1, 1});
        std::uint32_t br = b.Add(c + u - v, n, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    return b.Finish("Cube");
}

// A flat grid of 11 x 11 vertices, from -5 to 5 on x and z, giving 100 cells and 200 triangles.
// The texture is stretched once over the whole plane.
std::unique_ptr<Mesh> Plane() {
    Builder b;
    constexpr int kCells = 10;
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            float x = -5.0f + static_cast<float>(i);
            float z = -5.0f + static_cast<float>(j);
            b.Add({x, 0, z}, Vector3::up(),
                  {static_cast<float>(i) / kCells, static_cast<float>(j) / kCells});
        }
    }
    // Vertices lie row by row, 11 to a row, so at(2, 1) is 13.
    auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (kCells + 1) + i); };
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return b.Finish("Plane");
}

// Faces back, so a viewer looking along forward sees x run to the right and the texture upright.
std::unique_ptr<Mesh> QuadMesh() {
    Builder b;
    Vector3 n = Vector3::back();
    std::uint32_t bl = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    std::uint32_t tl = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    std::uint32_t tr = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    std::uint32_t br = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(bl, tl, tr, br);
    return b.Finish("Quad");
}

// A unit vector in the horizontal plane: 0 degrees points along +z and 90 along +x.
Vector3 Around(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

// Radius 0.5 and height 2, from y = -1 to 1. The caps repeat the rim positions with vertices of
// their own, since their normals point up or down rather than outward.
std::unique_ptr<Mesh> Cylinder() {
    Builder b;
    constexpr int kSides = 24;
    constexpr float kR = 0.5f;
    // Sides: increasing angle runs to the viewer's left, so the right edge is the lower angle.
    for (int i = 0; i < kSides; ++i) {
        float a0 = 360.0f * i / kSides;
        float a1 = 360.0f * (i + 1) / kSides;
        Vector3 n0 = Around(a0);
        Vector3 n1 = Around(a1);
        // The texture runs against the angle, so it is not mirrored from outside. Side 0 spans u
        // from 1 down to 23/24 and the last side ends at 0; as sides share no vertices, no
        // triangle has to stretch across the seam.
        float u0 = 1.0f - static_cast<float>(i) / kSides;
        float u1 = 1.0f - static_cast<float>(i + 1) / kSides;
        std::uint32_t bl = b.Add(n1 * kR + Vector3::down(), n1, {u1, 0});
        std::uint32_t tl = b.Add(n1 * kR + Vector3::up(), n1, {u1, 1});
        std::uint32_t tr = b.Add(n0 * kR + Vector3::up(), n0, {u0, 1});
        std::uint32_t br = b.Add(n0 * kR + Vector3::down(), n0, {u0, 0});
        b.Quad(bl, tl, tr, br);
    }
    for (int cap = 0; cap < 2; ++cap) {
        Vector3 n = cap == 0 ? Vector3::up() : Vector3::down();
        // The normal also serves as the cap's centre, because half the height is exactly 1.
        std::uint32_t centre = b.Add(n, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(b.pos.size());
        for (int i = 0; i < kSides; ++i) {
            Vector3 d = Around(360.0f * i / kSides);
            b.Add(d * kR + n, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int i = 0; i < kSides; ++i) {
            std::uint32_t p = first + static_cast<std::uint32_t>(i);
            // The remainder closes the ring: after the last rim vertex, 23, comes 0 again.
            std::uint32_t q = first + static_cast<std::uint32_t>((i + 1) % kSides);
            // Seen from above, increasing angle turns clockwise; from below it turns back.
            if (cap == 0) {
                b.tri.insert(b.tri.end(), {centre, p, q});
            } else {
                b.tri.insert(b.tri.end(), {centre, q, p});
            }
        }
    }
    return b.Finish("Cylinder");
}

// A grid of 17 rows by 25 columns, pole to pole. The last column repeats the positions of the
// first with u at 0 instead of 1, so the texture closes without a wrapped strip.
std::unique_ptr<Mesh> Sphere() {
    Builder b;
    constexpr int kLon = 24;
    constexpr int kLat = 16;
    for (int j = 0; j <= kLat; ++j) {
        // Row 0 is the bottom pole, row 8 the equator and row 16 the top pole.
        float lat = -90.0f + 180.0f * j / kLat;
        float cl = std::cos(lat * Mathf::Deg2Rad);
        float sl = std::sin(lat * Mathf::Deg2Rad);
        for (int i = 0; i <= kLon; ++i) {
            Vector3 d = Around(360.0f * i / kLon);
            Vector3 n{d.x * cl, sl, d.z * cl};
            b.Add(n * 0.5f, n, {1.0f - static_cast<float>(i) / kLon, static_cast<float>(j) / kLat});
        }
    }
    auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (kLon + 1) + i); };
    for (int j = 0; j < kLat; ++j) {
        for (int i = 0; i < kLon; ++i) {
            // The higher angle is the left edge as seen from outside, hence i + 1 comes first. In
            // the rows touching a pole, one of each quad's two triangles shrinks to practically
            // nothing.
            b.Quad(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), at(i, j));
        }
    }
    return b.Finish("Sphere");
}

}  // namespace

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return QuadMesh();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Sphere:
            return Sphere();
    }
    // Reached only by a value that is none of the listed types; it gets a cube rather than null.
    return Cube();
}

}  // namespace engine
