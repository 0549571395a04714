// Mesh: triangle geometry (positions, normals, UVs, colours, sub-meshes of indices) kept in
// memory and uploaded to GPU buffers when first drawn after a change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class PrimitiveType { Cube, Plane, Quad, Cylinder, Sphere };

class Mesh final : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    /// A copy of the geometry; GPU buffers are made anew.
    Mesh(const Mesh& other);
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void vertices(std::vector<Vector3> v);
    const std::vector<Vector3>& normals() const { return normals_; }
    void normals(std::vector<Vector3> n);
    const std::vector<Vector2>& uv() const { return uv_; }
    void uv(std::vector<Vector2> t);
    const std::vector<Color>& colors() const { return colors_; }
    void colors(std::vector<Color> c);

    /// All indices of all sub-meshes; setting makes one sub-mesh.
    std::vector<std::uint32_t> triangles() const;
    void triangles(std::vector<std::uint32_t> t);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void subMeshCount(int n);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<std::uint32_t> t, int subMesh);

    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    /// Built-in shapes in the engine's left-handed frame, 1 unit across (plane: 10 units).
    static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// The built-in mesh of the current world by name ("Cube", "Sphere", "Cylinder", "Plane",
    /// "Quad"), or null.
    static Mesh* Builtin(std::string_view name);

    /// Uploads pending data and binds the vertex array; false when there is nothing to draw.
    bool Bind();
    /// Offset (in indices) and count of a sub-mesh in the index buffer.
    void SubMeshRange(int subMesh, int& first, int& count) const;

private:
    void Upload();
    bool Validate() const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
    bool dirty_ = true;
    bool valid_ = false;
    unsigned int vao_ = 0;
    unsigned int vbo_ = 0;
    unsigned int ebo_ = 0;
    std::vector<int> subOffsets_;
};

}  // namespace engine
