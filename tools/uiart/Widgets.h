// Widgets: the recurring compositions of the set — a round plate button carrying a glyph, a bare
// glyph icon, a rounded-rectangle button — so every screen's controls look alike.
#pragma once

#include <optional>

#include "tools/uiart/Art.h"
#include "tools/uiart/Glyphs.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

struct ButtonLook {
    Tone tone = Tone::Dark;
    std::optional<Rgba> ring;  ///< an accent ring marking the control's role
    double glyph = 0.50;       ///< glyph size as a share of the plate's diameter
    Rgba glyphColor = palette::kWhite;
};

/// Margin kept around plates so their soft shadow fits inside the sprite.
inline constexpr double kShadowMargin = 5.0;

/// A round plate filling the art (less the shadow margin) with a glyph in its middle.
void RoundButton(Art& art, GlyphFn glyph, const ButtonLook& look);

/// A bare glyph with its soft shadow, filling `fill` of the art.
void GlyphIcon(Art& art, GlyphFn glyph, double fill = 0.86, Rgba color = palette::kWhite);

/// A glow ring (selection marker) just inside a circle of radius r around (cx, cy).
void GlowRing(Art& art, double cx, double cy, double r, Rgba color, double width = 4.0);

}  // namespace uiart
