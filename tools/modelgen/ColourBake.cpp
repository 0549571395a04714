/*
 * Splits primitives into those whose colour can live in their vertices and those that must keep
 * their material. BakeColours walks the list once and asks Bakes about each: a refused primitive
 * is moved through whole, an accepted one is appended to a shared primitive, its palette colour
 * copied onto its vertices.
 */
#include "tools/modelgen/ColourBake.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace modelgen {

bool Bakes(const Palette& palette, const std::string& name) {
    if (!palette.baking() || name == kColouredMaterial || name == kCabinMaterial ||
        name == "Body" || name == "Mirror") {
        return false;
    }
    // A name the palette doesn't hold stays unbaked, so BakeColours can dereference its own Find
    // for accepted names.
    const std::optional<MaterialDef> def = palette.Find(name);
    return def && def->emissive.x <= 0 && def->emissive.y <= 0 && def->emissive.z <= 0;
}

std::vector<MeshBuilder::Primitive> BakeColours(std::vector<MeshBuilder::Primitive> prims,
                                                const Palette& palette, const std::string& into) {
    std::vector<MeshBuilder::Primitive> out;
    // An index, since a later push_back may reallocate the vector and leave a pointer dangling.
    std::optional<size_t> baked;
    for (MeshBuilder::Primitive& prim : prims) {
        if (!Bakes(palette, prim.material)) {
            out.push_back(std::move(prim));
            continue;
        }
        if (!baked) {
            baked = out.size();
            MeshBuilder::Primitive& first = out.emplace_back();
            first.material = into;
        }
        MeshBuilder::Primitive& folded = out[*baked];
        const MaterialDef def = *palette.Find(prim.material);
        // Drawn opaque by the engine whatever the material says: the colour keeps no alpha.
        const Colour colour{def.r, def.g, def.b, 1.0f};
        // Taken before the insert: after a 4-vertex primitive, the next one's index 0 becomes 4.
        const auto base = static_cast<std::uint32_t>(folded.vertices.size());
        folded.vertices.insert(folded.vertices.end(), prim.vertices.begin(), prim.vertices.end());
        folded.colours.insert(folded.colours.end(), prim.vertices.size(), colour);
        for (std::uint32_t i : prim.indices) {
            folded.indices.push_back(base + i);
        }
        folded.hasUV = folded.hasUV || prim.hasUV;
    }
    return out;
}

}  // namespace modelgen
