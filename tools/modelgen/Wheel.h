// Wheel: a tyre with rounded shoulders around a dished, spoked rim, centred on its pivot with
// the axle along X. Right-hand wheels show their rim at +X, left-hand ones at -X, so every wheel
// node keeps an identity rotation and rolls forward the same way.
#pragma once

#include "tools/modelgen/CarRecipe.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

/// `twin`: a pair of tyres side by side, as on a lorry's rear axle.
MeshBuilder MakeWheel(const WheelRecipe& recipe, bool rightSide, bool twin = false);

}  // namespace modelgen
