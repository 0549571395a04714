// Matte: a picture with a transparent background, worked out from the same view drawn twice,
// once over black and once over white. Where the two agree the car is solid; where they differ
// by the full range nothing was drawn; in between (glass, soft edges, the ground shadow) the
// difference is how much shows through. The views are drawn larger than the picture and shrunk
// by a whole factor, which smooths the edges.
#pragma once

#include <vector>

#include "engine/core/math/Color.h"

namespace carshots {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;  ///< bottom row first, straight (not premultiplied) alpha
};

/// Both views are `width` x `height` pixels, bottom row first; `shrink` divides both sides
/// (sides that do not divide lose their last pixels). Empty when the views do not match.
Picture Matte(const std::vector<engine::Color32>& overBlack,
              const std::vector<engine::Color32>& overWhite, int width, int height, int shrink);

}  // namespace carshots
