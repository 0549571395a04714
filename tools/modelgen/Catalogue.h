// Catalogue: every model the generator writes, by file name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/modelgen/Gltf.h"
#include "tools/modelgen/Materials.h"

namespace modelgen {

struct ModelEntry {
    std::string name;  ///< file stem under assets/Resources/Models
    std::string kind;  ///< a word for the listing
    /// Builds the nodes; may add the model's own materials to the palette and a line of notes.
    std::function<std::vector<Node>(Palette&, std::string* notes)> build;
};

/// The four player's cars "CarOK0" … "CarOK3".
std::vector<ModelEntry> PlayerCars();
/// The twenty traffic cars "CarAI0" … "CarAI19".
std::vector<ModelEntry> TrafficCars();
/// Road segment, crash barriers, trees, lamp and sign posts.
std::vector<ModelEntry> RoadProps();
/// The garage's turntable stand and showroom pieces.
std::vector<ModelEntry> GarageProps();

}  // namespace modelgen
