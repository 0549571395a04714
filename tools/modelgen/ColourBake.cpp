#include "tools/modelgen/ColourBake.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace modelgen {

bool Bakes(const Palette& palette, const std::string& name) {
    if (!palette.baking() || name == kColouredMaterial || name == "Body" || name == "Mirror") {
        return false;
    }
    const std::optional<MaterialDef> def = palette.Find(name);
    return def && def->emissive.x <= 0 && def->emissive.y <= 0 && def->emissive.z <= 0;
}

std::vector<MeshBuilder::Primitive> BakeColours(std::vector<MeshBuilder::Primitive> prims,
                                                const Palette& palette) {
    std::vector<MeshBuilder::Primitive> out;
    std::optional<size_t> baked;
    for (MeshBuilder::Primitive& prim : prims) {
        if (!Bakes(palette, prim.material)) {
            out.push_back(std::move(prim));
            continue;
        }
        if (!baked) {
            baked = out.size();
            MeshBuilder::Primitive& first = out.emplace_back();
            first.material = kColouredMaterial;
        }
        MeshBuilder::Primitive& into = out[*baked];
        const MaterialDef def = *palette.Find(prim.material);
        // Drawn opaque by the engine whatever the material says: the colour keeps no alpha.
        const Colour colour{def.r, def.g, def.b, 1.0f};
        const auto base = static_cast<std::uint32_t>(into.vertices.size());
        into.vertices.insert(into.vertices.end(), prim.vertices.begin(), prim.vertices.end());
        into.colours.insert(into.colours.end(), prim.vertices.size(), colour);
        for (std::uint32_t i : prim.indices) {
            into.indices.push_back(base + i);
        }
        into.hasUV = into.hasUV || prim.hasUV;
    }
    return out;
}

}  // namespace modelgen
