// ModelValidation: the checks a parsed glTF document passes before any of it is imported. Model
// files may be replaced by hand and come from anywhere, so every index, offset, length and
// stride is checked against what exists (in 64 bits, overflow-checked), the node hierarchy must
// be a set of trees (no cycle, no node with two parents, no repeated child), and the total node,
// vertex and index counts are capped. The importer then reads only what was checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tinygltf {
class Model;
}

namespace engine::gltf {

struct Limits {
    std::size_t maxNodes = 10'000;
    std::uint64_t maxVertices = std::uint64_t{1} << 21;  ///< summed over every primitive
    std::uint64_t maxIndices = std::uint64_t{3} << 21;
    int maxDepth = 64;
};

/// Empty when `doc` is safe to import; otherwise what is wrong, naming the element
/// ("accessor 3: ...").
std::string Validate(const tinygltf::Model& doc, const Limits& limits = {});

/// The bytes of buffer view `view` of a validated document.
std::span<const unsigned char> ViewBytes(const tinygltf::Model& doc, int view);

/// Whether `mode` draws triangles (the only primitives imported).
bool IsTriangles(int mode);

}  // namespace engine::gltf
