/*
 * Turns the triangle primitives of a parsed glTF document into engine vertex and index lists. For
 * each primitive, the reader looks up accessors by attribute name, checks their counts against the
 * positions, pulls them into reused float buffers and appends the converted vertices to the mesh.
 * Packed floats are copied at once and other layouts are read element by element, while indices
 * are shifted by the vertices the mesh already holds. The first failure stops the run with an
 * error naming the mesh, and what was built so far stays in the output.
 */
#include "engine/render/GltfMeshes.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/render/ModelValidation.h"

namespace engine::gltf {
namespace {

// The accessors of a checked document read as the engine wants them.
struct MeshReader {
    // Held by reference, so the document must outlive the reader; the free ReadMeshes at the end
    // makes one for a single call.
    const tinygltf::Model& doc;

    // Reads accessor element i as up to 4 floats; false if the accessor is unusable.
    bool Read(const tinygltf::Accessor& acc, size_t i, float* out, int n) const {
        // An accessor without a view carries -1 here and counts as unreadable.
        if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(doc.bufferViews.size())) {
            return false;
        }
        const auto& view = doc.bufferViews[static_cast<size_t>(acc.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(doc.buffers.size())) {
            return false;
        }
        const auto& buf = doc.buffers[static_cast<size_t>(view.buffer)].data;
        // Both helpers give -1 for a type they do not know, so the sign test has to come before
        // the sizes are cast to size_t.
        int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
        int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
        if (comps <= 0 || csize <= 0) {
            return false;
        }
        // A stride of 0 means packed elements. Three floats take 12 bytes, so with a view at 100
        // and an accessor offset of 8, element 2 starts at 100 + 8 + 24 = 132.
        size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * csize);
        size_t at = view.byteOffset + acc.byteOffset + stride * i;
        // The element must end inside the buffer and inside its own view, because views of one
        // buffer lie side by side and reading past one would return another's data.
        if (at + static_cast<size_t>(comps * csize) > buf.size() ||
            at + static_cast<size_t>(comps * csize) > view.byteOffset + view.byteLength) {
            return false;
        }
        const unsigned char* p = buf.data() + at;
        for (int c = 0; c < n; ++c) {
            // Components the file lacks become 0, except the fourth, which becomes 1: an RGB
            // colour read with n = 4 comes out opaque.
            if (c >= comps) {
                out[c] = c == 3 ? 1.0f : 0.0f;
                continue;
            }
            const unsigned char* e = p + c * csize;
            float v = 0;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, e, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Scaled to 0..1 when the accessor is normalized, and also when four floats
                    // are asked for, which ReadMeshes does only for colours: 128 becomes about
                    // 0.502.
                    v = *e / (acc.normalized || n == 4 ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    // Copied rather than read through a cast pointer, since the bytes need not be
                    // aligned for the type.
                    std::memcpy(&s, e, 2);
                    v = s / (acc.normalized || n == 4 ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, e, 4);
                    v = static_cast<float>(u);
                    break;
                }
                // Signed integers and doubles end here and make the whole accessor fail.
                default:
                    return false;
            }
            // NaN and infinity become 0, so the vertex data holds only finite numbers.
            out[c] = std::isfinite(v) ? v : 0.0f;
        }
        return true;
    }

    // Index element i of `bytes` (the accessor's view), read as the unsigned whole number it is
    // (validation refused any other component type for indices).
    static bool Index(const tinygltf::Accessor& acc, std::span<const unsigned char> bytes,
                      size_t stride, size_t csize, size_t i, std::uint32_t& out) {
        // Counted from the start of the view, since `bytes` covers the view alone; Read counts
        // from the start of the buffer and adds the view's offset itself.
        const size_t at = acc.byteOffset + stride * i;
        if (at + csize > bytes.size()) {
            return false;
        }
        const unsigned char* e = bytes.data() + at;
        switch (acc.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out = *e;
                return true;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, e, 2);
                out = v;
                return true;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&out, e, 4);
                return true;
            default:
                return false;
        }
    }

    // Every index of `acc`, each offset by `base`; false at the first unreadable one or one past
    // `vertexCount`.
    bool Indices(const tinygltf::Accessor& acc, std::uint32_t base, size_t vertexCount,
                 std::vector<std::uint32_t>& tri) const {
        // The view index is used as given, so the document must have been validated before this
        // runs.
        const auto& view = doc.bufferViews[static_cast<size_t>(acc.bufferView)];
        const auto bytes = gltf::ViewBytes(doc, acc.bufferView);
        const int csize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
        if (csize <= 0) {
            return false;
        }
        const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(csize);
        tri.reserve(tri.size() + acc.count);
        for (size_t i = 0; i < acc.count; ++i) {
            std::uint32_t idx = 0;
            // The index is compared before the offset is added, so a primitive can only name its
            // own vertices: with base 100 and 24 vertices, 23 becomes 123 and 24 is refused.
            if (!Index(acc, bytes, stride, static_cast<size_t>(csize), i, idx) ||
                idx >= vertexCount) {
                return false;
            }
            tri.push_back(base + idx);
        }
        return true;
    }

    // Every element of `acc` as `n` floats each, as Read gives them. Tightly packed floats (what
    // the model generator writes) are copied in one go once their range is checked.
    bool ReadAll(const tinygltf::Accessor& acc, int n, std::vector<float>& out) const {
        const size_t width = static_cast<size_t>(n);
        out.resize(acc.count * width);
        // The component count must equal n exactly. An RGB colour asked for as four floats takes
        // the slow path, where Read fills in the alpha.
        const bool packedFloats =
            acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT &&
            tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type)) == n &&
            acc.bufferView >= 0 && acc.bufferView < static_cast<int>(doc.bufferViews.size());
        if (packedFloats) {
            const auto& view = doc.bufferViews[static_cast<size_t>(acc.bufferView)];
            const auto bytes = gltf::ViewBytes(doc, acc.bufferView);
            const size_t need = out.size() * sizeof(float);
            // Comparing the offset first keeps the subtraction from wrapping below zero. Data that
            // is interleaved or does not fit falls through to the loop, where Read reports the
            // element that fails.
            if ((view.byteStride == 0 || view.byteStride == width * sizeof(float)) &&
                acc.byteOffset <= bytes.size() && need <= bytes.size() - acc.byteOffset) {
                // An empty vector may hand out a null pointer, which memcpy must not get even for
                // zero bytes.
                if (need > 0) {
                    std::memcpy(out.data(), bytes.data() + acc.byteOffset, need);
                }
                // The same clean-up Read does per component, so both paths give equal results.
                for (float& v : out) {
                    v = std::isfinite(v) ? v : 0.0f;
                }
                return true;
            }
        }
        for (size_t i = 0; i < acc.count; ++i) {
            if (!Read(acc, i, out.data() + i * width, n)) {
                return false;
            }
        }
        return true;
    }

    // Null for a missing attribute and also for an index outside the accessors, so for normals,
    // UVs and colours both cases lead to the default values.
    const tinygltf::Accessor* Attr(const tinygltf::Primitive& prim, const char* name) const {
        auto it = prim.attributes.find(name);
        if (it == prim.attributes.end() || it->second < 0 ||
            it->second >= static_cast<int>(doc.accessors.size())) {
            return nullptr;
        }
        return &doc.accessors[static_cast<size_t>(it->second)];
    }

    // Adds one MeshData per glTF mesh, even one without triangles, so with an empty `out` the
    // positions in it match the document's mesh indices.
    bool ReadMeshes(std::vector<MeshData>& out, std::string& error) const {
        out.reserve(doc.meshes.size());
        for (const auto& gm : doc.meshes) {
            MeshData& md = out.emplace_back();
            md.name = gm.name;
            std::vector<float> vp;  // one primitive's attributes as read, reused
            std::vector<float> vn;
            std::vector<float> vt;
            std::vector<float> vc;
            for (const auto& prim : gm.primitives) {
                // Points, lines and other modes are skipped without an error, so a mesh can have
                // fewer sub-meshes than primitives.
                if (!gltf::IsTriangles(prim.mode)) {
                    continue;
                }
                const auto* p = Attr(prim, "POSITION");
                if (!p) {
                    error = "mesh '" + gm.name + "' has a primitive without positions";
                    return false;
                }
                const auto* n = Attr(prim, "NORMAL");
                const auto* t = Attr(prim, "TEXCOORD_0");
                const auto* c = Attr(prim, "COLOR_0");
                // Taken before this primitive's vertices are added: after a first primitive of 24
                // vertices, the second one's index 0 becomes 24.
                auto base = static_cast<std::uint32_t>(md.positions.size());
                // Every attribute has an element for each position.
                const size_t count = p->count;
                // An absent attribute is not short, and one with more elements than there are
                // positions is accepted, its extra elements unused.
                auto shorter = [count](const tinygltf::Accessor* a) {
                    return a != nullptr && a->count < count;
                };
                // Each buffer is sized by its own accessor's count, so this length check is what
                // lets the loop below index all of them up to `count`.
                if (shorter(n) || shorter(t) || shorter(c) || !ReadAll(*p, 3, vp) ||
                    (n && !ReadAll(*n, 3, vn)) || (t && !ReadAll(*t, 2, vt)) ||
                    (c && !ReadAll(*c, 4, vc))) {
                    error = "mesh '" + gm.name + "' has accessors outside its buffers";
                    return false;
                }
                md.positions.reserve(md.positions.size() + count);
                md.normals.reserve(md.normals.size() + count);
                md.uvs.reserve(md.uvs.size() + count);
                md.colors.reserve(md.colors.size() + count);
                for (size_t i = 0; i < count; ++i) {
                    // Right-handed glTF to the left-handed engine: mirror X.
                    md.positions.push_back({-vp[3 * i], vp[3 * i + 1], vp[3 * i + 2]});
                    if (n) {
                        md.normals.push_back({-vn[3 * i], vn[3 * i + 1], vn[3 * i + 2]});
                    } else {
                        // Straight up, with X negated as a mirrored 0 would be. It keeps the
                        // normals in step with the positions; anyNormals tells whether real ones
                        // were read.
                        md.normals.push_back({-0.0f, 1, 0});
                    }
                    // V is flipped because glTF counts it from the top: 0.25 becomes 0.75, and a
                    // missing UV of (0, 0) becomes (0, 1).
                    md.uvs.push_back(t ? Vector2{vt[2 * i], 1.0f - vt[2 * i + 1]} : Vector2{0, 1});
                    md.colors.push_back(
                        c ? Color{vc[4 * i], vc[4 * i + 1], vc[4 * i + 2], vc[4 * i + 3]}
                          : Color{1, 1, 1, 1});
                }
                // One primitive with normals is enough to set this for the whole mesh; the others
                // then keep the upward default.
                md.anyNormals = md.anyNormals || n;
                std::vector<std::uint32_t> tri;
                if (prim.indices >= 0 && prim.indices < static_cast<int>(doc.accessors.size())) {
                    const auto& ia = doc.accessors[static_cast<size_t>(prim.indices)];
                    if (!Indices(ia, base, count, tri)) {
                        error = "mesh '" + gm.name + "' has a bad index";
                        return false;
                    }
                } else {
                    tri.reserve(count);
                    // Without indices the vertices form triangles in the order they are stored:
                    // base, base + 1, base + 2 and so on.
                    for (std::uint32_t i = 0; i < count; ++i) {
                        tri.push_back(base + i);
                    }
                }
                // Mirroring X keeps how a face looks, so its counter-clockwise front must be
                // rewound clockwise for the engine.
                tri.resize(tri.size() / 3 * 3);
                for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                    // Swapping the last two corners turns (0, 1, 2) into (0, 2, 1), which reverses
                    // the winding and keeps the first corner.
                    std::swap(tri[i + 1], tri[i + 2]);
                }
                md.subMeshes.push_back(std::move(tri));
            }
        }
        return true;
    }
};

}  // namespace

bool ReadMeshes(const tinygltf::Model& doc, std::vector<MeshData>& out, std::string& error) {
    return MeshReader{doc}.ReadMeshes(out, error);
}

}  // namespace engine::gltf
