/*
 * Composes sprites from plates, glyphs and rings, deriving every position from the art's size or
 * the given circle. Later layers cover earlier ones, so call order matters.
 */
#include "tools/uiart/Widgets.h"

#include <algorithm>
#include <cmath>

namespace uiart {

void RoundButton(Art& art, GlyphFn glyph, const ButtonLook& look) {
    double cx = art.width() / 2;
    double cy = art.height() / 2 - 1;
    // For 96 by 96 art the radius is 43 and cy is 47, leaving 4 above the plate and 6 below.
    double r = std::min(art.width(), art.height()) / 2 - kShadowMargin;
    RoundPlate(art, cx, cy, r, look.tone);
    if (look.ring) {
        AccentRim(
            art, [=](cairo_t* c) { Circle(c, cx, cy, r); }, *look.ring, std::max(2.0, r * 0.06));
    }
    if (glyph) {
        DrawGlyph(art, glyph, cx, cy, 2 * r * look.glyph, look.glyphColor);
    }
}

void GlyphIcon(Art& art, GlyphFn glyph, double fill, Rgba color) {
    double size = std::min(art.width(), art.height()) * fill;
    DrawGlyph(art, glyph, art.width() / 2, art.height() / 2 - size * 0.02, size, color);
}

void GlowRing(Art& art, double cx, double cy, double r, Rgba color, double width) {
    auto ring = [=](cairo_t* c) {
        cairo_new_path(c);
        // Insets the arc by half the stroke so the outer edge lands on r: r 50 and width 4 cover
        // 46 to 50.
        cairo_arc(c, cx, cy, r - width / 2, 0, 2 * M_PI);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
    };
    PaintGlow(art, ring, width * 1.6, color.WithAlpha(0.85));
    cairo_t* cr = art.cr();
    Saved saved(cr);
    SetSource(cr, color);
    ring(cr);
    SetSource(cr, palette::kWhite.WithAlpha(0.7));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - width / 2, 0, 2 * M_PI);
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

}  // namespace uiart
