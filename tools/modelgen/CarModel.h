// CarModel: turns a car recipe into the node tree of a model file: the player's cars with their
// cockpit and mirrors, traffic cars with their switchable light nodes.
#pragma once

#include <vector>

#include "tools/modelgen/CarRecipe.h"
#include "tools/modelgen/Cockpit.h"
#include "tools/modelgen/Gltf.h"

namespace modelgen {

/// Node names the game relies on.
inline constexpr const char* kBodyNode = "Body";
inline constexpr const char* kBrakeLightsNode = "lightRed";
inline constexpr const char* kHazardLightsNode = "lightYellow";
inline constexpr const char* kWheelNodes[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
/// The one node of a traffic car's stand-in for far off.
inline constexpr const char* kFarNode = "Far";

/// A player's car; `layout` receives where its cockpit's parts are.
std::vector<Node> PlayerCarNodes(const CarRecipe& recipe, CockpitLayout* layout);

/// What a traffic car has beyond its recipe (a lorry's cargo box and the lamps on it).
struct TrafficExtras {
    MeshBuilder cargo;      ///< a "Cargo" child of the body
    MeshBuilder lamps;      ///< unlit lenses, added to "TailLamps"
    MeshBuilder brake;      ///< added to "lightRed"
    MeshBuilder indicator;  ///< added to "lightYellow"
};

/// A traffic car.
std::vector<Node> TrafficCarNodes(const CarRecipe& recipe, const TrafficExtras& extras = {});
/// Its stand-in for far off ("CarAI<n>Far"): its whole look, but the lit lenses, in one node of
/// about a third of the triangles (coarser rounding and arches, plain wheels, unchamfered lamps).
std::vector<Node> TrafficFarNodes(const CarRecipe& recipe, const TrafficExtras& extras = {});

}  // namespace modelgen
