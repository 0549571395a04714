/*
 * Turns strings into cairo paths and paints layered titles from them. LoadFonts must succeed
 * first, because UseFont picks its face from the process-wide table that LoadFonts fills. The
 * measuring and path helpers use whatever font the context currently has, so UseFont comes before
 * them; FitSize and DrawTitle call it themselves. DrawTitle paints from back to front: shadow,
 * outline, then gradient fill.
 */
#include "tools/uiart/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Indexed by the value of Font, so both orders must match: Font::Condensed is 2 and picks
// DejaVuSansCondensed-Bold.ttf.
constexpr std::array<const char*, 4> kFontFiles = {
    "DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf", "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSans.ttf"};

// Loaded once at start and only read afterwards; FreeType faces live until the process ends.
struct Faces {
    FT_Library library = nullptr;
    std::array<cairo_font_face_t*, 4> faces{};
};

Faces& LoadedFaces() {
    static Faces faces;
    return faces;
}

}  // namespace

bool LoadFonts() {
    Faces& f = LoadedFaces();
    if (f.library) {
        return true;
    }
    if (FT_Init_FreeType(&f.library) != 0) {
        std::fprintf(stderr, "uiart: cannot start FreeType\n");
        return false;
    }
    for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
        std::string path = std::string(kFontDir) + kFontFiles[i];
        FT_Face face = nullptr;
        if (FT_New_Face(f.library, path.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "uiart: cannot read the font %s (package fonts-dejavu-core)\n",
                         path.c_str());
            return false;
        }
        // The cairo face goes on using the FT_Face without owning it, so the FT_Face must not be
        // released while text can still be drawn.
        f.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    return true;
}

void UseFont(cairo_t* cr, Font font, double size) {
    // A null entry would make cairo fall back to its default font without an error.
    cairo_set_font_face(cr, LoadedFaces().faces[static_cast<std::size_t>(font)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void CenteredTextPath(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings run from the text origin to the ink's top-left corner, so subtracting them
    // centres the visible ink. With cx 100, x_bearing 2 and width 60 the origin is 68 and the ink
    // spans 70 to 130.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}

void TextPathAt(cairo_t* cr, const std::string& text, double x, double baseline) {
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
}

double FitSize(cairo_t* cr, Font font, const std::string& text, double size, double maxWidth) {
    Saved saved(cr);
    UseFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // One proportional step is enough because unhinted outlines scale linearly: size 40 with ink
    // 500 wide and a limit of 400 gives 32. Text that already fits is never enlarged.
    return e.width > maxWidth ? size * maxWidth / e.width : size;
}

void DrawTitle(Art& art, const std::string& text, double cx, double cy, const TitleStyle& style) {
    cairo_t* cr = art.cr();
    Saved saved(cr);
    UseFont(cr, style.font, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double top = cy - e.height / 2;
    double bottom = cy + e.height / 2;
    auto letters = [&](cairo_t* c) {
        // Sets the font again because the shadow callback's context need not carry the one chosen
        // on cr.
        UseFont(c, style.font, style.size);
        cairo_new_path(c);
        CenteredTextPath(c, text, cx, cy);
    };
    if (style.shadow) {
        double grow = style.outline;
        PaintShadow(art,
                    [&](cairo_t* m) {
                        letters(m);
                        // Keeps the path so the stroke can widen the same letters, giving the
                        // shadow the outlined silhouette.
                        cairo_fill_preserve(m);
                        cairo_set_line_width(m, grow * 2);
                        if (grow > 0) {
                            cairo_stroke(m);
                        }
                    },
                    {style.size * 0.08, 0, style.size * 0.05, palette::kShadow});
    }
    if (style.outline > 0) {
        letters(cr);
        SetSource(cr, style.outlineColor);
        // A stroke straddles its path, so the width is doubled: outline 3 strokes 6, and the later
        // fill covers the inner half.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_stroke(cr);
    }
    letters(cr);
    SetVerticalGradient(cr, top, bottom, style.top, style.bottom);
    cairo_fill(cr);
}

}  // namespace uiart
