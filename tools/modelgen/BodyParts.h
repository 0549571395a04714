// BodyParts: the pieces body types share: the base recipe from the main dimensions, the nose and
// tail outlines, the glasshouse from its rakes, and the usual lamp layout.
#pragma once

#include <vector>

#include "tools/modelgen/BodyTypes.h"

namespace modelgen {

CarRecipe BaseRecipe(const BodyDims& d);

/// From the bumper's lower front corner over the nose and bonnet to the windscreen's base.
/// `soft` scales the corner radii.
void Nose(std::vector<OutlinePoint>& top, float zF, float sill, float faceTop, float bonnetFrontY,
          float zBase1, float belt, float soft);

/// From the deck's rear edge at `deckY` down the tail to the bumper's lower rear corner.
void Tail(std::vector<OutlinePoint>& top, float zR, float sill, float deckY, float soft);

/// The glasshouse over the beltline from zBase0 to zBase1; the rakes are how far the rear and
/// front glass lean per metre of height.
void Glass(CarRecipe& s, float zBase0, float zBase1, float rearRake, float frontRake);

/// Head, tail and indicator lamps, plates, grille and bumpers where a car usually has them.
void CarLamps(CarRecipe& s, const BodyDims& d, bool horizontalTail);

}  // namespace modelgen
