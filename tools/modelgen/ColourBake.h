// ColourBake: folds a mesh's plain-coloured primitives into one primitive of the material
// "Coloured" (white), each vertex carrying its old material's base colour. The engine multiplies
// a surface's material colour by its vertex colour, so such a surface looks as before while a
// model of many parts and colours needs one draw where it needed one per material. Left as they
// are: glowing materials (their emission is the material's, not the vertex's) and the materials
// the game finds by name (the paint it recolours, the mirror glass it reflects into).
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/Materials.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

/// The material baked primitives draw with.
inline constexpr const char* kColouredMaterial = "Coloured";
/// The same for the player's cabin, which the game draws before everything else (it hides most
/// of the view from the seat).
inline constexpr const char* kCabinMaterial = "Cabin";

/// Whether a primitive of material `name` is folded into the baked one.
bool Bakes(const Palette& palette, const std::string& name);

/// The primitives with every baked one folded into a single primitive of material `into`
/// (placed where the first of them was, with vertex colours); the others keep their order and
/// have no vertex colours.
std::vector<MeshBuilder::Primitive> BakeColours(std::vector<MeshBuilder::Primitive> prims,
                                                const Palette& palette,
                                                const std::string& into = kColouredMaterial);

}  // namespace modelgen
