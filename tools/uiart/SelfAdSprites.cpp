// Pictures of the self-promotion catalogue: for each game a rounded icon (512 and 128 px) and
// two promotional pictures (landscape 1024 × 512, portrait 512 × 1024) carrying its name, plus
// the default sprites shown when an entry has no picture of its own.
#include <cmath>
#include <string>

#include "tools/uiart/SceneKit.h"
#include "tools/uiart/SelfAdGames.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// Prefix of the name of each sprite listed in SelfAdSprites.
constexpr const char* kFolder = "SelfAds/Image/";

// Rounds the picture to an app-icon square and lays a light rim inside its edge.
void IconFrame(cairo_t* cr, double size, const std::function<void()>& content) {
    Saved saved(cr);
    // Content draws in 512 units whatever the real size; for the 128 px icon the scale is 0.25.
    // The corner radius and rim shrink along with it.
    cairo_scale(cr, size / 512, size / 512);
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, 512, 512, 112);
    // The clip must be set before the content runs, so that scenes painting the full square are
    // cut to the rounded corners.
    cairo_clip(cr);
    content();
    cairo_new_path(cr);
    SetRadialGradient(cr, 256, 230, 380, {0, 0, 0, 0}, {0, 0, 0, 0.4});
    cairo_paint(cr);
    SetVerticalGradient(cr, 0, 220, kWhite.WithAlpha(0.18), kWhite.WithAlpha(0));
    cairo_paint(cr);
    // Clipping consumed the path, so it is traced again. The stroke is centred on the clip edge,
    // and only the inner 5 of its 10 units show.
    RoundedRect(cr, 0, 0, 512, 512, 112);
    SetVerticalGradient(cr, 0, 512, kWhite.WithAlpha(0.45), kWhite.WithAlpha(0.08));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// Puts the emblem over the scene at 86% of its size, scaled about its own centre and set 6 units
// below the middle. Cairo applies the last transform to the points first, so the corner (0, 0)
// ends up at (35.84, 41.84).
void GameIcon(Art& a, const SelfAdGame& g) {
    cairo_t* cr = a.cr();
    IconFrame(cr, a.width(), [&] {
        g.scene(cr, 512, 512);
        Saved saved(cr);
        cairo_translate(cr, 256, 262);
        cairo_scale(cr, 0.86, 0.86);
        cairo_translate(cr, -256, -256);
        g.emblem(cr);
    });
}

// Centred on (cx, cy). A corner radius of half the height gives round ends, and the lettering
// scales with the height: 28.56 for a pill 68 high.
void PlayPill(Art& a, const std::string& label, double cx, double cy, double w, double h) {
    RectPlate(a, cx - w / 2, cy - h / 2, w, h, h / 2, Tone::Warm);
    DrawTitle(a, label, cx, cy, {Font::Bold, h * 0.42, kWhite, kWhite, 0, {}, true});
}

// Draws the emblem centred on (cx, cy), with its 512-unit square scaled to the given size.
void Hero(cairo_t* cr, const SelfAdGame& g, double cx, double cy, double size) {
    Saved saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 512, size / 512);
    cairo_translate(cr, -256, -256);
    g.emblem(cr);
}

// Unlike Title, this does not pass the text through FitSize, so taglines have to be short enough
// for the layout at the given size.
void Caption(Art& a, const std::string& text, double cx, double cy, double size) {
    DrawTitle(a, text, cx, cy, {Font::Condensed, size, kWhite, {0.92, 0.95, 1.0, 1}, 0, {}, true});
}

void Title(Art& a, const std::string& text, double cx, double cy, double size, double maxWidth,
           Rgba tint) {
    // The fifth style value is tied to the fitted size, not the requested one, so it keeps its
    // proportion when a long name is shrunk.
    double fitted = FitSize(a.cr(), Font::Bold, text, size, maxWidth);
    DrawTitle(a, text, cx, cy, {Font::Bold, fitted, kWhite, tint, fitted * 0.06, {}, true});
}

// The flag picks the layout and the art supplies the measurements, so the two must agree. Shading
// goes over the scene but under the emblem and text, which keeps the lettering readable without
// dimming the emblem.
void Promo(Art& a, const SelfAdGame& g, bool landscape) {
    cairo_t* cr = a.cr();
    double w = a.width(), h = a.height();
    g.scene(cr, w, h);
    if (landscape) {
        {
            Saved saved(cr);
            kit::HorizontalGradient(cr, 0, w * 0.62, {0, 0, 0, 0.55}, {0, 0, 0, 0});
            cairo_paint(cr);
        }
        // At 1024 x 512 the emblem covers about x = 512 to 983, while a title may reach from 41 to
        // 573. The title is drawn later and so lies on top where they meet.
        Hero(cr, g, w * 0.73, h * 0.52, h * 0.92);
        double cx = w * 0.3;
        Title(a, g.name, cx, h * 0.38, 84, w * 0.52, g.titleTint);
        Caption(a, g.tagline, cx, h * 0.55, 30);
        PlayPill(a, "PLAY FREE", cx, h * 0.76, 250, 68);
        return;
    }
    {
        Saved saved(cr);
        // Two separate bands, one behind the title and tagline and one behind the pill, leave the
        // middle of the scene at full brightness.
        SetVerticalGradient(cr, 0, h * 0.34, {0, 0, 0, 0.6}, {0, 0, 0, 0});
        cairo_paint(cr);
        SetVerticalGradient(cr, h * 0.75, h, {0, 0, 0, 0}, {0, 0, 0, 0.5});
        cairo_paint(cr);
    }
    Hero(cr, g, w / 2, h * 0.55, w * 0.96);
    Title(a, g.name, w / 2, h * 0.12, 72, w * 0.88, g.titleTint);
    Caption(a, g.tagline, w / 2, h * 0.2, 28);
    PlayPill(a, "PLAY FREE", w / 2, h * 0.9, 250, 68);
}

// Pairs a plate colour with the glyph drawn on it.
struct Tile {
    Tone tone;
    GlyphFn glyph;
};

const Tile kTiles[6] = {{Tone::Warm, glyph::Play},    {Tone::Cool, glyph::Star},
                        {Tone::Alert, glyph::Trophy}, {Tone::Dark, glyph::MoreGames},
                        {Tone::Gold, glyph::Flame},   {Tone::Cool, glyph::Leaderboard}};

// A tilted grid of coloured game tiles: the picture of "more games" when no game has its own.
void TileGrid(Art& a, double cx, double cy, double tile, int cols, int rows, int first,
              double angle) {
    cairo_t* cr = a.cr();
    Saved saved(cr);
    // The origin moves to the grid's centre before the turn, so the grid tilts about its middle
    // and the offsets below are measured from there.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double gap = tile * 0.16;
    // Half the full extent, gaps included: two tiles of 150 with a gap of 24 make 324, so the
    // first starts at -162.
    double x0 = -(cols * tile + (cols - 1) * gap) / 2;
    double y0 = -(rows * tile + (rows - 1) * gap) / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Tiles are taken row by row, wrapping after the sixth. A 3 x 2 grid with first = 1
            // shows 1, 2, 3, 4, 5, 0. The value of first must not be negative.
            const Tile& t = kTiles[(first + r * cols + c) % 6];
            double x = x0 + c * (tile + gap), y = y0 + r * (tile + gap);
            RectPlate(a, x, y, tile, tile, tile * 0.22, t.tone, &kPanelShadow);
            DrawGlyph(a, t.glyph, x + tile / 2, y + tile / 2, tile * 0.52);
        }
    }
}

// Uses the same frame as the game icons, with the first four tiles in an upright 2 x 2 grid in
// place of a scene and emblem.
void DefaultIcon(Art& a) {
    cairo_t* cr = a.cr();
    IconFrame(cr, a.width(), [&] {
        kit::Sky(cr, 512, 512, {0.12, 0.17, 0.26, 1}, {0.03, 0.05, 0.09, 1});
        kit::Glow(cr, 256, 230, 300, kCyan.WithAlpha(0.25));
        TileGrid(a, 256, 260, 150, 2, 2, 0, 0);
    });
}

// One layout in two looks: the flag switches background, glow, stripe colour, starting tile and
// heading together, so the two pictures differ at a glance.
void DefaultImage(Art& a, bool warm) {
    cairo_t* cr = a.cr();
    double w = a.width(), h = a.height();
    if (warm) {
        kit::Sky(cr, w, h, {0.14, 0.12, 0.18, 1}, {0.05, 0.04, 0.08, 1});
        kit::Glow(cr, w * 0.72, h * 0.5, h * 0.9, kOrange.WithAlpha(0.35));
    } else {
        kit::Sky(cr, w, h, {0.03, 0.14, 0.22, 1}, {0.0, 0.04, 0.09, 1});
        kit::Glow(cr, w * 0.72, h * 0.5, h * 0.9, kCyan.WithAlpha(0.3));
    }
    {
        // Diagonal speed stripes.
        Saved saved(cr);
        SetSource(cr, (warm ? kAmber : kCyan).WithAlpha(0.10));
        // Each stripe leans left by 0.19 w on its way down. The seventh starts at 1.01 w, outside
        // the picture, but its foot lies between 0.82 w and 0.89 w, so it fills the lower right
        // corner.
        for (int i = 0; i < 7; ++i) {
            double x = w * 0.05 + i * w * 0.16;
            cairo_new_path(cr);
            PolygonPath(cr, {{x, 0}, {x + w * 0.07, 0}, {x - w * 0.12, h}, {x - w * 0.19, h}});
            cairo_fill(cr);
        }
    }
    TileGrid(a, w * 0.72, h * 0.5, h * 0.26, 3, 2, warm ? 0 : 1, -0.14);
    {
        // This shading comes after the tiles, so it also dims any part of them that reaches into
        // the text side.
        Saved saved(cr);
        kit::HorizontalGradient(cr, 0, w * 0.55, {0, 0, 0, 0.5}, {0, 0, 0, 0});
        cairo_paint(cr);
    }
    double cx = w * 0.28;
    Title(a, warm ? "MORE GAMES" : "NEW GAMES", cx, h * 0.36, 88, w * 0.5, warm ? kAmber : kCyan);
    Caption(a, "from Lanerunner Studio", cx, h * 0.54, 32);
    PlayPill(a, "PLAY FREE", cx, h * 0.75, 250, 68);
}

}  // namespace

// Lists four recipes for each game and then three fallbacks. Nothing is drawn here; each recipe
// carries a function that paints when it is given an Art.
std::vector<SpriteRecipe> SelfAdSprites() {
    std::vector<SpriteRecipe> s;
    // The painting functions keep a reference to g, so the list behind SelfAdGames() must outlive
    // the returned recipes.
    for (const SelfAdGame& g : SelfAdGames()) {
        std::string base = std::string(kFolder) + g.id;
        s.push_back({base + "_Icon", 512, 512, {1}, {}, g.name + " icon", [&g](Art& a) {
                         GameIcon(a, g);
                     }});
        // Runs the same drawing as the large icon; IconFrame takes the scale from the art's width.
        s.push_back({base + "_Icon128", 128, 128, {1}, {}, g.name + " icon, small", [&g](Art& a) {
                         GameIcon(a, g);
                     }});
        s.push_back(
            {base + "_Landscape", 1024, 512, {1}, {}, g.name + " promo, landscape", [&g](Art& a) {
                 Promo(a, g, true);
             }});
        s.push_back(
            {base + "_Portrait", 512, 1024, {1}, {}, g.name + " promo, portrait", [&g](Art& a) {
                 Promo(a, g, false);
             }});
    }
    s.push_back({std::string(kFolder) + "DefaultIcon",
                 512,
                 512,
                 {1},
                 {},
                 "fallback icon of an entry without one",
                 DefaultIcon});
    s.push_back({std::string(kFolder) + "DefaultImage1",
                 1024,
                 512,
                 {1},
                 {},
                 "fallback picture of the first game of a panel",
                 [](Art& a) { DefaultImage(a, true); }});
    s.push_back({std::string(kFolder) + "DefaultImage2",
                 1024,
                 512,
                 {1},
                 {},
                 "fallback picture of the second game of a panel",
                 [](Art& a) { DefaultImage(a, false); }});
    return s;
}

}  // namespace uiart
