/*
 * Keeps mesh geometry in memory and mirrors it into one interleaved vertex buffer and one index
 * buffer. The setters store data and set dirty_, so several edits in a row cost one upload. Bind
 * does that upload when needed, and valid_ remembers whether the data could be drawn. Upload also
 * fills subOffsets_, which SubMeshRange reads, so ranges match the latest edits only after Bind.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace engine {

// The buffer ids stay 0 and dirty_ stays true through the member defaults, so the copy makes its
// own buffers at its first Bind and the two destructors never delete the same ones.
Mesh::Mesh(const Mesh& other)
    : Object(other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() {
    // GL calls need a live context; without one the ids are just dropped.
    if (gl::ContextReady()) {
        if (vao_) {
            glDeleteVertexArrays(1, &vao_);
        }
        if (vbo_) {
            glDeleteBuffers(1, &vbo_);
        }
        if (ebo_) {
            glDeleteBuffers(1, &ebo_);
        }
    }
}

// Bounds follow the positions at once, without waiting for an upload. Indices are not checked
// until then, so vertices and triangles may be set in either order.
void Mesh::vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    dirty_ = true;
    RecalculateBounds();
}

void Mesh::normals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    dirty_ = true;
}

void Mesh::uv(std::vector<Vector2> t) {
    uv_ = std::move(t);
    dirty_ = true;
}

void Mesh::colors(std::vector<Color> c) {
    colors_ = std::move(c);
    dirty_ = true;
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : subMeshes_) {
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

void Mesh::triangles(std::vector<std::uint32_t> t) {
    subMeshes_.assign(1, std::move(t));
    dirty_ = true;
}

void Mesh::subMeshCount(int n) {
    // At least one sub-mesh is kept, so 0 gives 1. Shrinking drops the index lists past the end.
    subMeshes_.resize(static_cast<size_t>(n < 1 ? 1 : n));
    dirty_ = true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<std::uint32_t> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return kEmpty;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> t, int subMesh) {
    if (subMesh < 0) {
        return;
    }
    // Setting sub-mesh 3 of a mesh that has one grows it to four, with 1 and 2 left empty.
    if (subMesh >= subMeshCount()) {
        subMeshCount(subMesh + 1);
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(t);
    dirty_ = true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    dirty_ = true;
}

// The face vectors are added unnormalized, and their length is twice the triangle's area, so large
// triangles weigh more in a shared vertex's normal. Triangles with an index out of range are
// passed over.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& sub : subMeshes_) {
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            std::uint32_t a = sub[i];
            std::uint32_t b = sub[i + 1];
            std::uint32_t c = sub[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) {
                continue;
            }
            // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (auto& v : n) {
        v.Normalize();
    }
    normals_ = std::move(n);
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex matters: x values 5 and 7 give 5 to 7, where starting from zero
    // would give 0 to 7.
    Vector3 lo = vertices_[0];
    Vector3 hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Empty optional arrays pass, because Upload fills in defaults for them. Upload relies on this
// check when it reads normals, UVs and colours by vertex index.
bool Mesh::Validate() const {
    size_t n = vertices_.size();
    if ((!normals_.empty() && normals_.size() != n) || (!uv_.empty() && uv_.size() != n) ||
        (!colors_.empty() && colors_.size() != n)) {
        Log::Error("Mesh '{}': attribute arrays do not match its {} vertices", name(), n);
        return false;
    }
    for (const auto& s : subMeshes_) {
        for (std::uint32_t i : s) {
            if (i >= n) {
                Log::Error("Mesh '{}': index {} out of range ({} vertices)", name(), i, n);
                return false;
            }
        }
    }
    return true;
}

void Mesh::Upload() {
    // Cleared even if validation fails, so a bad mesh is logged once per change and not at every
    // Bind.
    dirty_ = false;
    valid_ = Validate() && !vertices_.empty();
    if (!valid_) {
        return;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    constexpr int kFloats = 12;  // position 3, normal 3, uv 2, colour 4
    std::vector<float> data(vertices_.size() * kFloats);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        float* d = data.data() + i * kFloats;
        Vector3 p = vertices_[i];
        Vector3 nn = normals_.empty() ? Vector3::up() : normals_[i];
        Vector2 t = uv_.empty() ? Vector2{} : uv_[i];
        Color c = colors_.empty() ? Color::white() : colors_[i];
        float v[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(v, v + kFloats, d);
    }
    std::vector<std::uint32_t> indices;
    // One start per sub-mesh plus a final end: lists of 6 and 3 indices give 0, 6, 9, so sub-mesh
    // 1 starts at 6 and has 9 - 6 = 3.
    subOffsets_.clear();
    for (const auto& s : subMeshes_) {
        subOffsets_.push_back(static_cast<int>(indices.size()));
        indices.insert(indices.end(), s.begin(), s.end());
    }
    subOffsets_.push_back(static_cast<int>(indices.size()));

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding and the attribute pointers below, so vao_ must be
    // bound by now. That is why Bind later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    GLsizei stride = kFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Locations 0 to 3 start at floats 0, 3, 6 and 8, which is bytes 0, 12, 24 and 32 of a 48-byte
    // vertex.
    for (GLuint loc = 0; loc < 4; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, sizes[loc], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[loc]);
    }
}

bool Mesh::Bind() {
    if (!gl::ContextReady()) {
        return false;
    }
    if (dirty_) {
        Upload();
    }
    if (!valid_) {
        return false;
    }
    glBindVertexArray(vao_);
    return true;
}

void Mesh::SubMeshRange(int subMesh, int& first, int& count) const {
    // Before the first valid upload subOffsets_ is empty, so any sub-mesh gives an empty range.
    if (subMesh < 0 || subMesh + 1 >= static_cast<int>(subOffsets_.size())) {
        first = count = 0;
        return;
    }
    first = subOffsets_[static_cast<size_t>(subMesh)];
    count = subOffsets_[static_cast<size_t>(subMesh) + 1] - first;
}

}  // namespace engine
