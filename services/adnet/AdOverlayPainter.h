// AdOverlayPainter: the look of what the ad client has on screen — banner strips, and the
// full-screen ad's backdrop, card, headline, unit id, close button and rewarded count-down —
// as quads in screen pixels (origin bottom-left, as the renderer's 2D pass draws); words are
// glyph quads of the UI's font.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/ButtonLocator.h"

namespace engine {
class Draw2D;
class Font;
class Texture;
}  // namespace engine

namespace adnet {

class AdOverlay;

struct OverlayQuad {
    std::array<engine::Vector2, 4> corners;  ///< bottom-left, top-left, top-right, bottom-right
    engine::Color color;
    engine::Texture* texture = nullptr;  ///< a font atlas for glyphs; null: plain colour
    std::array<engine::Vector2, 4> uvs = {engine::Vector2{0, 0}, engine::Vector2{0, 1},
                                          engine::Vector2{1, 1}, engine::Vector2{1, 0}};
};

class AdOverlayPainter {
public:
    /// Appends the quads of the overlay's current content on a screen of that size, with the
    /// words in the current world's UI font (DejaVu Sans, or the built-in font when it is
    /// missing); without a current world, shapes only.
    static void Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                      std::vector<OverlayQuad>& out);
    /// Same with the words in `font`; null draws shapes only.
    static void Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                      std::vector<OverlayQuad>& out, engine::Font* font);
    /// Sends the quads to the renderer's 2D pass.
    static void Draw(const std::vector<OverlayQuad>& quads, engine::Draw2D& draw);
    /// The card of the full-screen ad (screen pixels, origin top-left, like the overlay's rects).
    static engine::Rect CardRect(int screenWidth, int screenHeight);

    /// The close button's name for key bindings and input scripts.
    static constexpr std::string_view kCloseButtonName = "btnCloseAd";
    /// Where a player would tap the close button (screen pixels, origin bottom-left); true
    /// only for kCloseButtonName while a full-screen ad is up.
    static bool LocateClose(const AdOverlay& overlay, std::string_view name, int screenWidth,
                            int screenHeight, engine::Vector2& screenPosition);
};

/// A button locator for the input that finds the ad's close button on the current screen and
/// asks `inner` (the UI's locator) for every other name. Whoever installs it checks for it with
/// `locator.target<CloseButtonLocator>()`, and puts `inner` back when the overlay goes.
struct CloseButtonLocator {
    const AdOverlay* overlay = nullptr;
    engine::ButtonLocator inner;
    bool operator()(std::string_view name, engine::Vector2& screenPosition) const;
};

}  // namespace adnet
