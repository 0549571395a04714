// AdOverlayPainter: the look of what the ad client has on screen — banner strips, and the
// full-screen ad's backdrop, card, close button and rewarded count-down bar — as coloured quads
// in screen pixels (origin bottom-left, as the renderer's 2D pass draws).
#pragma once

#include <array>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class Draw2D;
}

namespace adnet {

class AdOverlay;

struct OverlayQuad {
    std::array<engine::Vector2, 4> corners;  ///< bottom-left, top-left, top-right, bottom-right
    engine::Color color;
};

class AdOverlayPainter {
public:
    /// Appends the quads of the overlay's current content on a screen of that size.
    static void Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                      std::vector<OverlayQuad>& out);
    /// Sends the quads to the renderer's 2D pass.
    static void Draw(const std::vector<OverlayQuad>& quads, engine::Draw2D& draw);
    /// The card of the full-screen ad (screen pixels, origin top-left, like the overlay's rects).
    static engine::Rect CardRect(int screenWidth, int screenHeight);
};

}  // namespace adnet
