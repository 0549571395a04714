// Text: DejaVu Sans (from fonts-dejavu-core) loaded straight from its files through FreeType, so
// lettering does not depend on the machine's font configuration, and helpers that lay a line of
// text as a path (to be filled, outlined or shadowed like any other shape).
#pragma once

#include <cairo.h>

#include <string>

#include "tools/uiart/Art.h"
#include "tools/uiart/Color.h"

namespace uiart {

enum class Font { Bold, BoldOblique, Condensed, Regular };

/// Loads the fonts once; false (with a message naming the missing file) when one is absent.
bool LoadFonts();

/// Selects the font and size on the context, with hinting off so every scale lays out alike.
void UseFont(cairo_t* cr, Font font, double size);

/// Advance width of the text in the current font.
double TextWidth(cairo_t* cr, const std::string& text);

/// Adds the text as a path centred on (cx, cy) by its ink extents.
void CenteredTextPath(cairo_t* cr, const std::string& text, double cx, double cy);

/// Adds the text as a path starting at x on the baseline y.
void TextPathAt(cairo_t* cr, const std::string& text, double x, double baseline);

struct TitleStyle {
    Font font = Font::Bold;
    double size = 40;
    Rgba top = palette::kWhite;     ///< fill gradient, top of the letters
    Rgba bottom = palette::kWhite;  ///< fill gradient, bottom of the letters
    double outline = 0;             ///< dark outline width, 0 for none
    Rgba outlineColor{0.04, 0.06, 0.10, 0.95};
    bool shadow = true;
};

/// Draws a line of display text centred on (cx, cy): soft shadow, outline, gradient fill.
void DrawTitle(Art& art, const std::string& text, double cx, double cy, const TitleStyle& style);

/// Shrinks `size` until the text fits `maxWidth` in the font.
double FitSize(cairo_t* cr, Font font, const std::string& text, double size, double maxWidth);

}  // namespace uiart
