// Gltf: a model as a tree of named nodes in the engine's frame, written as a glTF 2.0 file
// (`Name.gltf`) with its one buffer beside it (`Name.bin`): the game reads the binary as it stands
// instead of decoding base64 text at every start. glTF is right-handed, so X is mirrored on the way
// out (positions, normals, node placements) and triangles are rewound; the engine's loader mirrors
// it back.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "tools/modelgen/ColourBake.h"
#include "tools/modelgen/Materials.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

struct Node {
    std::string name;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    MeshBuilder mesh;  ///< empty: a node without a mesh (a pivot or a marker)
    /// The material its plain colours are folded into (see ColourBake).
    std::string bakeInto = kColouredMaterial;
    std::list<Node> children;  ///< a list, so a child stays put while siblings are added

    /// Adds a child and returns it.
    Node& Add(std::string childName, Vec3 at = {}, Quat rot = {});
};

struct WriteStats {
    size_t vertices = 0;
    size_t triangles = 0;
    size_t bytes = 0;  ///< the .gltf and the .bin together
};

/// Writes the roots as the file's one scene, and its buffer as the .bin of the same name (none
/// when no node has a mesh). Every material a mesh names must be in the
/// palette; false (with a message on stderr) if not, or if the file cannot be written.
bool WriteGltf(const std::string& path, const std::vector<Node>& roots, const Palette& palette,
               WriteStats* stats);

}  // namespace modelgen
