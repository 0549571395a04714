/*
 * Checks a parsed glTF document and reports the first fault as text; an empty string means that
 * check passed. Validate runs buffer views first, then accessors, images, meshes and nodes,
 * stopping at the first message. The order carries the proof: a view is shown to fit its buffer,
 * then an accessor to fit its view, so an accessor's bytes lie inside the buffer. CheckMeshes and
 * CheckNodes then look at which elements are referenced and how many there are. The document is
 * only read, and the checks share no state beyond it and the limits.
 */
#include "engine/render/ModelValidation.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <optional>
#include <vector>

namespace engine::gltf {
namespace {

// Images each decode to at most 4096 x 4096 pixels; this many of them is already a lot.
constexpr std::size_t kMaxImages = 256;

// Offsets and lengths come from the file, so a plain sum could wrap round and pass a bounds test:
// 2^64 - 1 plus 2 would give 1. An overflow gives nullopt, which callers treat as out of bounds.
std::optional<std::uint64_t> Add(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return std::nullopt;
    }
    return r;
}

// The product is checked like the sum in Add; a huge element count times the stride would
// otherwise wrap to a small span.
std::optional<std::uint64_t> Mul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return std::nullopt;
    }
    return r;
}

// The sign is tested before the cast to an unsigned type. An empty vector has no index in range.
template <typename T>
bool InRange(int index, const std::vector<T>& items) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

// Optional references are -1 when absent.
template <typename T>
bool AbsentOrInRange(int index, const std::vector<T>& items) {
    return index == -1 || InRange(index, items);
}

std::string CheckBufferViews(const tinygltf::Model& doc) {
    for (std::size_t i = 0; i < doc.bufferViews.size(); ++i) {
        const tinygltf::BufferView& v = doc.bufferViews[i];
        // This has to pass before the buffer is indexed on the next step.
        if (!InRange(v.buffer, doc.buffers)) {
            return fmt::format("buffer view {}: buffer {} does not exist", i, v.buffer);
        }
        const std::uint64_t size = doc.buffers[static_cast<std::size_t>(v.buffer)].data.size();
        const auto end = Add(v.byteOffset, v.byteLength);
        // The end may equal the size but not pass it: offset 8 and length 16 need 24 bytes, so a
        // buffer of 24 is enough and one of 20 is refused.
        if (!end || *end > size) {
            return fmt::format("buffer view {}: bytes {} + {} run past buffer {} ({} bytes)", i,
                               v.byteOffset, v.byteLength, v.buffer, size);
        }
        // Zero is let through because it stands for tightly packed elements; CheckAccessors then
        // uses the element size as the stride.
        if (v.byteStride != 0 && (v.byteStride < 4 || v.byteStride > 252 || v.byteStride % 4)) {
            return fmt::format("buffer view {}: byteStride {} is not a multiple of 4 from 4 to 252",
                               i, v.byteStride);
        }
    }
    return {};
}

std::string CheckAccessors(const tinygltf::Model& doc) {
    for (std::size_t i = 0; i < doc.accessors.size(); ++i) {
        const tinygltf::Accessor& a = doc.accessors[i];
        const int comps = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int csize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // Both values are signed and go into an unsigned product below, where a negative one would
        // become enormous.
        if (comps <= 0 || csize <= 0) {
            return fmt::format("accessor {}: unknown type {} or component type {}", i, a.type,
                               a.componentType);
        }
        if (a.bufferView == -1 || a.count == 0) {
            continue;  // nothing to read (a primitive using it is refused below)
        }
        if (!InRange(a.bufferView, doc.bufferViews)) {
            return fmt::format("accessor {}: buffer view {} does not exist", i, a.bufferView);
        }
        const tinygltf::BufferView& v = doc.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const std::uint64_t element = static_cast<std::uint64_t>(comps) * csize;
        const std::uint64_t stride = v.byteStride != 0 ? v.byteStride : element;
        // Three floats make an element of 12 bytes, so a stride of 8 would make neighbours
        // overlap.
        if (stride < element) {
            return fmt::format("accessor {}: elements of {} bytes do not fit a stride of {}", i,
                               element, stride);
        }
        // The last element needs its own bytes but no padding after it: 3 elements of 12 bytes at
        // stride 16 take 2 * 16 + 12 = 44 bytes, not 48. The count is at least 1 here, so the
        // subtraction cannot wrap. An overflow in one step passes through the next as nullopt and
        // ends in the refusal.
        const auto span = Mul(stride, a.count - 1);
        const auto last = span ? Add(*span, element) : std::nullopt;
        const auto end = last ? Add(a.byteOffset, *last) : std::nullopt;
        if (!end || *end > v.byteLength) {
            return fmt::format(
                "accessor {}: {} elements from byteOffset {} run past buffer view {} ({} bytes)", i,
                a.count, a.byteOffset, a.bufferView, v.byteLength);
        }
    }
    return {};
}

// An accessor a primitive reads: present, backed by a buffer view.
std::string CheckUse(const tinygltf::Model& doc, int accessor, const std::string& where) {
    if (!InRange(accessor, doc.accessors)) {
        return fmt::format("{}: accessor {} does not exist", where, accessor);
    }
    // CheckAccessors lets an accessor without a view pass, since nothing may use it. Here a
    // primitive does, so there must be bytes behind it.
    if (doc.accessors[static_cast<std::size_t>(accessor)].bufferView < 0) {
        return fmt::format("{}: accessor {} has no buffer view", where, accessor);
    }
    return {};
}

// Checks what each primitive refers to and keeps running totals for the whole model. An accessor
// shared by several primitives is counted once for each of them, because the limits apply to the
// sum over primitives.
std::string CheckMeshes(const tinygltf::Model& doc, const Limits& limits) {
    std::uint64_t vertices = 0;
    std::uint64_t indices = 0;
    for (std::size_t m = 0; m < doc.meshes.size(); ++m) {
        const auto& prims = doc.meshes[m].primitives;
        for (std::size_t p = 0; p < prims.size(); ++p) {
            const tinygltf::Primitive& prim = prims[p];
            const std::string where = fmt::format("mesh {} primitive {}", m, p);
            if (!AbsentOrInRange(prim.material, doc.materials)) {
                return fmt::format("{}: material {} does not exist", where, prim.material);
            }
            // Attributes are checked for every primitive, including those skipped below for not
            // being triangles.
            for (const auto& [name, accessor] : prim.attributes) {
                if (auto e = CheckUse(doc, accessor, where + " " + name); !e.empty()) {
                    return e;
                }
            }
            // Other modes are not imported, so they need no POSITION and add nothing to the
            // totals.
            if (!IsTriangles(prim.mode)) {
                continue;
            }
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) {
                return where + ": no POSITION";
            }
            // The index is known to be in range: POSITION was among the attributes that CheckUse
            // has just passed.
            const std::uint64_t count = doc.accessors[static_cast<std::size_t>(pos->second)].count;
            vertices += count;
            // Without an index list every vertex is used once in order, so 300 vertices count as
            // 300 indices too.
            if (prim.indices == -1) {
                indices += count;
            } else {
                if (auto e = CheckUse(doc, prim.indices, where + " indices"); !e.empty()) {
                    return e;
                }
                const auto& ia = doc.accessors[static_cast<std::size_t>(prim.indices)];
                // Indices are whole numbers: a float (-1, 1e20) has no index to become.
                if (ia.type != TINYGLTF_TYPE_SCALAR ||
                    (ia.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                     ia.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                     ia.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                    return fmt::format("{}: indices accessor {} is not unsigned whole scalars",
                                       where, prim.indices);
                }
                indices += ia.count;
            }
            // Testing after each primitive names the one that crossed the limit. Totals equal to
            // the limits still pass.
            if (vertices > limits.maxVertices || indices > limits.maxIndices) {
                return fmt::format("{}: more than {} vertices or {} indices in the model", where,
                                   limits.maxVertices, limits.maxIndices);
            }
        }
    }
    return {};
}

// Shows that the child links form a set of trees in three steps: give each node at most one
// parent, walk down from the nodes without one, then look for nodes the walk missed. The scenes
// are checked last because their test needs the finished parent table.
std::string CheckNodes(const tinygltf::Model& doc, const Limits& limits) {
    const std::size_t n = doc.nodes.size();
    if (n > limits.maxNodes) {
        return fmt::format("{} nodes, more than the {} allowed", n, limits.maxNodes);
    }
    std::vector<int> parent(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const tinygltf::Node& node = doc.nodes[i];
        if (!AbsentOrInRange(node.mesh, doc.meshes)) {
            return fmt::format("node {}: mesh {} does not exist", i, node.mesh);
        }
        for (int c : node.children) {
            if (!InRange(c, doc.nodes)) {
                return fmt::format("node {}: child {} does not exist", i, c);
            }
            auto& p = parent[static_cast<std::size_t>(c)];
            // A parent already set catches both a repeat in the same list and a second parent. A
            // node listing itself needs its own test, as its parent entry may still be -1.
            if (p != -1 || static_cast<std::size_t>(c) == i) {
                return fmt::format("node {}: child {} is listed twice or has another parent", i, c);
            }
            p = static_cast<int>(i);
        }
    }
    // Walking down from the roots reaches every node of a forest; what is not reached sits on a
    // cycle (each node there has its one parent inside the cycle).
    std::vector<int> depth(n, -1);
    // An explicit stack keeps a long chain of nodes from using up the call stack. Each node has at
    // most one parent, so it is pushed at most once and the walk ends.
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < n; ++i) {
        if (parent[i] == -1) {
            depth[i] = 0;
            stack.push_back(i);
        }
    }
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        // Roots are at depth 0, so with a limit of 64 a chain of 65 nodes passes and the 66th is
        // refused.
        if (depth[i] > limits.maxDepth) {
            return fmt::format("node {}: nested deeper than {}", i, limits.maxDepth);
        }
        for (int c : doc.nodes[i].children) {
            depth[static_cast<std::size_t>(c)] = depth[i] + 1;
            stack.push_back(static_cast<std::size_t>(c));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] == -1) {
            return fmt::format("node {}: part of a cycle of children", i);
        }
    }
    for (std::size_t s = 0; s < doc.scenes.size(); ++s) {
        // The flags start afresh for each scene: two scenes may share a root, but one scene may
        // not list it twice.
        std::vector<bool> listed(n, false);
        for (int r : doc.scenes[s].nodes) {
            // The range test comes first, so the two lookups after it are skipped for a bad index.
            if (!InRange(r, doc.nodes) || parent[static_cast<std::size_t>(r)] != -1 ||
                listed[static_cast<std::size_t>(r)]) {
                return fmt::format("scene {}: node {} is not a root listed once", s, r);
            }
            listed[static_cast<std::size_t>(r)] = true;
        }
    }
    if (!AbsentOrInRange(doc.defaultScene, doc.scenes)) {
        return fmt::format("the default scene {} does not exist", doc.defaultScene);
    }
    return {};
}

// An image without a buffer view and a texture without a source both pass; only references that
// are present must exist.
std::string CheckImages(const tinygltf::Model& doc) {
    if (doc.images.size() > kMaxImages) {
        return fmt::format("{} images, more than the {} allowed", doc.images.size(), kMaxImages);
    }
    for (std::size_t i = 0; i < doc.images.size(); ++i) {
        if (!AbsentOrInRange(doc.images[i].bufferView, doc.bufferViews)) {
            return fmt::format("image {}: buffer view {} does not exist", i,
                               doc.images[i].bufferView);
        }
    }
    for (std::size_t i = 0; i < doc.textures.size(); ++i) {
        if (!AbsentOrInRange(doc.textures[i].source, doc.images)) {
            return fmt::format("texture {}: image {} does not exist", i, doc.textures[i].source);
        }
    }
    return {};
}

}  // namespace

// A mode of -1 means none was given, and glTF's default mode is triangles.
bool IsTriangles(int mode) {
    return mode == TINYGLTF_MODE_TRIANGLES || mode == -1;
}

std::string Validate(const tinygltf::Model& doc, const Limits& limits) {
    // These three need no limits and share one signature, so one loop can run them in order.
    for (auto check : {&CheckBufferViews, &CheckAccessors, &CheckImages}) {
        if (std::string e = check(doc); !e.empty()) {
            return e;
        }
    }
    if (std::string e = CheckMeshes(doc, limits); !e.empty()) {
        return e;
    }
    return CheckNodes(doc, limits);
}

// Indexes without any check, so the document must have passed Validate and the view must be one of
// its indices, not -1. The span borrows the buffer's memory and is valid only while the document
// keeps that buffer unchanged.
std::span<const unsigned char> ViewBytes(const tinygltf::Model& doc, int view) {
    const tinygltf::BufferView& v = doc.bufferViews[static_cast<std::size_t>(view)];
    const auto& data = doc.buffers[static_cast<std::size_t>(v.buffer)].data;
    return {data.data() + v.byteOffset, v.byteLength};
}

}  // namespace engine::gltf
