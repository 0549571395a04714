// BodyTypes: car recipes by body type from a handful of main dimensions, shared by the player's
// cars (which then get a cockpit and their own touches) and the traffic.
#pragma once

#include <string>

#include "tools/modelgen/CarBody.h"
#include "tools/modelgen/CarModel.h"
#include "tools/modelgen/CarRecipe.h"

namespace modelgen {

struct BodyDims {
    float length = 4.2f, width = 1.78f;
    float sill = 0.22f;  ///< bottom of the sides between the wheels
    float belt = 0.96f;  ///< top of the doors, foot of the side windows
    float roof = 1.44f;
    float wheelRadius = 0.31f, wheelWidth = 0.2f;
    float frontOverhang = 0.8f, rearOverhang = 0.7f;
};

CarRecipe HatchRecipe(const BodyDims& d);
CarRecipe SaloonRecipe(const BodyDims& d);
CarRecipe EstateRecipe(const BodyDims& d);
CarRecipe SuvRecipe(const BodyDims& d);
CarRecipe CoupeRecipe(const BodyDims& d);
CarRecipe SupercarRecipe(const BodyDims& d);
CarRecipe VanRecipe(const BodyDims& d);
CarRecipe PickupRecipe(const BodyDims& d);
CarRecipe BusRecipe(const BodyDims& d);
/// A lorry's cab; the cargo box, chassis and rear lamps come in `extras`.
CarRecipe LorryRecipe(const BodyDims& d, const std::string& boxPaint, TrafficExtras* extras);

}  // namespace modelgen
