// CarBody: a car's body made from its recipe: the side outline extruded across the width with
// rounded edges and a plan taper, open zones (cabin tub, pick-up bed), the glasshouse, and the
// fittings (bumpers, lamps, plates). Each part lands in the mesh of the node it belongs to.
#pragma once

#include "tools/modelgen/CarRecipe.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

/// The meshes of a body, one per node it becomes.
struct BodyMeshes {
    MeshBuilder paint;  ///< only the paint material (the "Body" node)
    MeshBuilder trim;   ///< wheel wells, underside, bumpers, grille, skirts, plates
    MeshBuilder glass;  ///< windows, facing out only (see-through from inside)
    MeshBuilder inner;  ///< the cabin's inside: tub, pillars, headliner
    MeshBuilder headlights;
    MeshBuilder lamps;      ///< unlit tail and indicator lenses
    MeshBuilder brake;      ///< lit brake lenses, over the tail lamps
    MeshBuilder indicator;  ///< lit indicator lenses, over the unlit ones
};

class CarBody {
public:
    explicit CarBody(const CarRecipe& recipe);

    const CarRecipe& recipe() const { return recipe_; }
    const Outline& outline() const { return outline_; }
    float front() const { return front_; }
    float rear() const { return rear_; }
    /// Half the body's width at (z, y), before the edge rounding.
    float HalfWidth(float z, float y) const;
    /// Half-width of the glasshouse's base (the glass's lower edge) at z.
    float GlassHalfWidth(float z) const;
    /// Half-width of the roof.
    float RoofHalfWidth() const;
    /// Where the wheels' centres are (x > 0: the right-hand wheels; mirror for the left).
    float TrackHalf() const;
    float ArchRadius() const { return recipe_.wheel.radius + recipe_.archGap; }
    /// Height of the cabin's floor (player's cars).
    float CabinFloorY() const { return recipe_.sillY + 0.12f; }

    BodyMeshes Build() const;

private:
    void Extrude(BodyMeshes& out) const;
    void OpenZoneWalls(BodyMeshes& out, const OpenZone& zone) const;
    void ArchBacks(BodyMeshes& out) const;
    void Glasshouse(BodyMeshes& out) const;
    void Fittings(BodyMeshes& out) const;
    bool InOpenZone(size_t edge) const;

    CarRecipe recipe_;
    Outline outline_;
    float front_ = 0, rear_ = 0;
};

}  // namespace modelgen
