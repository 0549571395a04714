/*
 * Builds the table of glTF values in which a mesh's material names are looked up when a model is
 * written. The constructor fills it with shared entries through Plain and Glowing, then adds one
 * paint per entry of TrafficPaints under the name PaintMaterial makes. A model can replace or add
 * entries with Set; Find hands out copies, so a result does not follow later changes.
 */
#include "tools/modelgen/Materials.h"

namespace modelgen {
namespace {

// Fields not set here keep MaterialDef's defaults: opaque, not blended, no glow. Mind the argument
// order, roughness before metallic: Chrome's 0.2f, 1.0f is a smooth, full metal.
MaterialDef Plain(float r, float g, float b, float roughness = 0.8f, float metallic = 0) {
    MaterialDef d;
    d.r = r;
    d.g = g;
    d.b = b;
    d.roughness = roughness;
    d.metallic = metallic;
    return d;
}

// Lamps and instrument markings glow: the engine adds the emissive colour unlit.
MaterialDef Glowing(float r, float g, float b, Vec3 emissive) {
    // Roughness is fixed at 0.3 and metallic stays 0, so a glowing entry chooses only its two
    // colours.
    MaterialDef d = Plain(r, g, b, 0.3f);
    d.emissive = emissive;
    return d;
}

}  // namespace

Palette::Palette() {
    // What baked surfaces draw with: white, so that their vertex colours show as they are.
    defs_["Coloured"] = Plain(1.0f, 1.0f, 1.0f, 0.8f);
    defs_["Cabin"] = Plain(1.0f, 1.0f, 1.0f, 0.9f);
    // Car exterior
    MaterialDef glass = Plain(0.07f, 0.09f, 0.11f, 0.08f);
    // Alpha and blend go together: the Writer puts alpha 1 in the file unless blend is set, and
    // blending at alpha 1 would still look solid.
    glass.a = 0.6f;
    glass.blend = true;
    defs_["Glass"] = glass;
    defs_["Trim"] = Plain(0.06f, 0.06f, 0.065f, 0.7f);
    defs_["Chrome"] = Plain(0.76f, 0.77f, 0.79f, 0.2f, 1.0f);
    defs_["Tyre"] = Plain(0.075f, 0.075f, 0.08f, 0.95f);
    defs_["Rim"] = Plain(0.64f, 0.65f, 0.68f, 0.3f, 0.9f);
    defs_["RimDark"] = Plain(0.16f, 0.16f, 0.17f, 0.35f, 0.9f);
    defs_["Headlight"] = Glowing(0.95f, 0.95f, 0.9f, {0.55f, 0.55f, 0.5f});
    // TailLamp and Indicator do not glow; the glowing BrakeLight and IndicatorLight are separate
    // entries, so a mesh chooses between them by name.
    defs_["TailLamp"] = Plain(0.32f, 0.03f, 0.03f, 0.3f);
    defs_["BrakeLight"] = Glowing(1.0f, 0.12f, 0.08f, {0.95f, 0.06f, 0.03f});
    defs_["Indicator"] = Plain(0.5f, 0.28f, 0.05f, 0.3f);
    defs_["IndicatorLight"] = Glowing(1.0f, 0.62f, 0.1f, {1.0f, 0.5f, 0.05f});
    defs_["Plate"] = Plain(0.9f, 0.9f, 0.86f, 0.6f);
    defs_["Chassis"] = Plain(0.12f, 0.12f, 0.13f, 0.9f);
    // Car interior
    defs_["Interior"] = Plain(0.2f, 0.2f, 0.21f, 0.9f);
    defs_["Headliner"] = Plain(0.5f, 0.49f, 0.46f, 0.95f);
    defs_["Seat"] = Plain(0.19f, 0.19f, 0.21f, 0.95f);
    defs_["SeatAccent"] = Plain(0.45f, 0.08f, 0.06f, 0.95f);
    defs_["Dash"] = Plain(0.13f, 0.13f, 0.14f, 0.85f);
    defs_["DialFace"] = Plain(0.025f, 0.025f, 0.03f, 0.5f);
    defs_["DialMark"] = Glowing(0.9f, 0.9f, 0.9f, {0.55f, 0.55f, 0.55f});
    defs_["DialRed"] = Glowing(0.9f, 0.1f, 0.05f, {0.6f, 0.04f, 0.02f});
    defs_["Needle"] = Glowing(1.0f, 0.35f, 0.05f, {0.85f, 0.25f, 0.02f});
    // MirrorGlass selects this entry by name, so a rename here has to be made there as well.
    defs_["Mirror"] = Plain(0.72f, 0.77f, 0.82f, 0.05f, 1.0f);
    // Road and roadside
    defs_["Asphalt"] = Plain(0.2f, 0.2f, 0.22f, 0.9f);
    defs_["Shoulder"] = Plain(0.25f, 0.25f, 0.26f, 0.95f);
    defs_["LaneMark"] = Plain(0.92f, 0.92f, 0.88f, 0.7f);
    defs_["Grass"] = Plain(0.28f, 0.42f, 0.22f, 1.0f);
    defs_["Gravel"] = Plain(0.4f, 0.38f, 0.34f, 1.0f);
    defs_["Steel"] = Plain(0.62f, 0.64f, 0.66f, 0.4f, 0.8f);
    defs_["Bark"] = Plain(0.32f, 0.22f, 0.13f, 1.0f);
    defs_["Leaves"] = Plain(0.22f, 0.44f, 0.17f, 0.9f);
    defs_["LeavesDark"] = Plain(0.12f, 0.3f, 0.13f, 0.9f);
    defs_["Pole"] = Plain(0.5f, 0.52f, 0.54f, 0.5f, 0.7f);
    defs_["LampLight"] = Glowing(1.0f, 0.95f, 0.82f, {0.9f, 0.85f, 0.65f});
    defs_["SignGreen"] = Plain(0.04f, 0.38f, 0.2f, 0.6f);
    defs_["SignWhite"] = Plain(0.95f, 0.95f, 0.95f, 0.6f);
    defs_["Concrete"] = Plain(0.62f, 0.61f, 0.58f, 1.0f);
    // Garage and showroom
    defs_["StandTop"] = Plain(0.2f, 0.2f, 0.22f, 0.4f, 0.3f);
    defs_["StandBase"] = Plain(0.08f, 0.08f, 0.09f, 0.6f);
    defs_["StandRing"] = Glowing(0.35f, 0.65f, 1.0f, {0.25f, 0.5f, 0.95f});
    defs_["ShowroomFloor"] = Plain(0.5f, 0.51f, 0.53f, 0.3f);
    defs_["ShowroomTile"] = Plain(0.4f, 0.41f, 0.43f, 0.3f);
    defs_["ShowroomWall"] = Plain(0.8f, 0.81f, 0.83f, 0.9f);
    defs_["ShowroomAccent"] = Plain(0.95f, 0.42f, 0.08f, 0.6f);
    defs_["StudioLight"] = Glowing(1.0f, 1.0f, 0.96f, {1.0f, 1.0f, 0.95f});
    // The key comes from PaintMaterial, so it matches what callers of that function ask for: Red
    // is stored as Paint_Red. TrafficPaints builds its list on demand, so this also works for a
    // Palette constructed during static initialisation.
    for (const PaintColour& c : TrafficPaints()) {
        defs_[PaintMaterial(c)] = Plain(c.r, c.g, c.b, 0.35f, 0.3f);
    }
}

std::optional<MaterialDef> Palette::Find(const std::string& name) const {
    // A miss leaves the table unchanged; the empty optional is what tells MaterialIndex that a
    // name is unknown.
    auto it = defs_.find(name);
    if (it == defs_.end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::vector<PaintColour>& TrafficPaints() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Names must be unique: a repeated one would overwrite the earlier entry in the
    // Palette.
    static const std::vector<PaintColour> paints = {
        {"Red", 0.76f, 0.08f, 0.07f},      {"Blue", 0.12f, 0.3f, 0.74f},
        {"White", 0.92f, 0.92f, 0.9f},     {"Silver", 0.66f, 0.68f, 0.7f},
        {"Black", 0.06f, 0.06f, 0.07f},    {"Green", 0.12f, 0.44f, 0.22f},
        {"Yellow", 0.95f, 0.74f, 0.1f},    {"Orange", 0.94f, 0.44f, 0.08f},
        {"DarkBlue", 0.07f, 0.13f, 0.36f}, {"Beige", 0.78f, 0.72f, 0.58f},
        {"Grey", 0.4f, 0.41f, 0.43f},      {"Maroon", 0.42f, 0.06f, 0.09f},
    };
    return paints;
}

std::string PaintMaterial(const PaintColour& c) {
    return "Paint_" + c.name;
}

}  // namespace modelgen
