// GltfMeshes: the meshes of a checked glTF document read into the engine's frame (X mirrored,
// faces rewound clockwise, UVs from the bottom) as plain vertex data, which touches no world and
// may be made on any thread; Model's import moves it into Mesh objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace tinygltf {
class Model;
}

namespace engine {

/// One glTF mesh as vertex data.
struct MeshData {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<std::uint32_t>> subMeshes;  ///< triangles, one list per primitive
    bool anyNormals = false;  ///< false: the normals are to be worked out from the faces
};

namespace gltf {

/// Every mesh of `doc` (already validated), in its order; false with `error` naming the first
/// mesh that cannot be read ("mesh 'name' has a bad index").
bool ReadMeshes(const tinygltf::Model& doc, std::vector<MeshData>& out, std::string& error);

}  // namespace gltf
}  // namespace engine
