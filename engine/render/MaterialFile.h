// MaterialFile: reads a material asset (.mat / .mat.json):
//   {"shader": "Lanerunner/Lit" or a shader resource path, "renderQueue": 2000,
//    "colors": {"_Color": [1, 0, 0]}, "floats": {"_Shininess": 20}, "vectors": {...},
//    "textures": {"_MainTex": "Textures/Road" | {"path": "...", "scale": [4, 4], "offset": [0,
//    0]}}}
// Problems are logged with the file and field; missing shaders and textures show magenta.
#pragma once

#include <memory>
#include <string>

namespace engine {

class World;
class Material;

std::unique_ptr<Material> LoadMaterialFile(World& world, const std::string& fullPath,
                                           const std::string& label);

}  // namespace engine
