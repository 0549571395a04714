// Materials: every material name a generated model may use, with its glTF values. Names are
// part of the models' contract (the game recolours "Body", mirrors find "Mirror", traffic of one
// colour shares "Paint_<Colour>").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/modelgen/Vec.h"

namespace modelgen {

struct MaterialDef {
    float r = 1, g = 1, b = 1, a = 1;
    Vec3 emissive;
    float metallic = 0;
    float roughness = 0.8f;
    /// Written as alphaMode BLEND: see-through where a loader honours it.
    bool blend = false;
};

/// The shared materials plus a model's own (its paint); a model copies it and adds to it.
class Palette {
public:
    Palette();
    void Set(const std::string& name, const MaterialDef& def) { defs_[name] = def; }
    std::optional<MaterialDef> Find(const std::string& name) const;

    /// Whether the writer folds plain colours into vertex colours (see ColourBake); on unless a
    /// model turns it off.
    bool baking() const { return baking_; }
    void baking(bool on) { baking_ = on; }

private:
    std::map<std::string, MaterialDef> defs_;
    bool baking_ = true;
};

/// A paint colour of the traffic cars; its material is "Paint_" + name.
struct PaintColour {
    std::string name;
    float r, g, b;
};
const std::vector<PaintColour>& TrafficPaints();
std::string PaintMaterial(const PaintColour& c);

}  // namespace modelgen
