// Stretchable and stateful widgets: 9-slice buttons and panels, toggles, slider, statistic bar,
// colour swatch and level tiles. Borders are chosen so every corner, rim and shadow lies
// inside them and the middle rows and columns are plain enough to stretch.
#include <cmath>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// The body stops 6 px short of the sides, 4 px short of the top and 8 px short of the bottom,
// which leaves room for the shadow. The 4 and h - 8 passed to Plate are that body's top and bottom
// edges, so they must change together with the rectangle. At 72 high the body runs from y 4 to 64.
void PillButton(Art& a, Tone tone, std::optional<Rgba> rim) {
    double w = a.width(), h = a.height();
    auto body = [=](cairo_t* c) { RoundedRect(c, 6, 4, w - 12, h - 12, 22); };
    Plate(a, body, 4, h - 8, tone);
    if (rim) {
        AccentRim(a, body, *rim, 2);
    }
}

// The body runs from y 6 to h - 10, and Plate is given the same two values. With a band, two
// layers are added at the top: a fading wash and, over it, a solid 3.5 px strip.
void Panel(Art& a, std::optional<Rgba> band) {
    double w = a.width(), h = a.height();
    auto body = [=](cairo_t* c) { RoundedRect(c, 8, 6, w - 16, h - 16, 24); };
    Plate(a, body, 6, h - 10, Tone::Dark, &kPanelShadow);
    if (!band) {
        return;
    }
    cairo_t* cr = a.cr();
    Saved saved(cr);
    // The path is not part of the state that cairo saves and restores, so anything left in it
    // would join the clip.
    cairo_new_path(cr);
    body(cr);
    // The band rectangles span the full sprite width; the clip trims them to the rounded corners
    // and keeps them off the shadow margin.
    cairo_clip(cr);
    SetVerticalGradient(cr, 6, 14, *band, band->WithAlpha(0.0));
    cairo_rectangle(cr, 0, 6, w, 14);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 6, w, 3.5);
    SetSource(cr, *band);
    cairo_fill(cr);
}

// Shared by the track and both knob positions. The track covers x 6 to 90 and y 8 to 38 of the 96
// x 48 sprite. The Toggle_Knob recipe takes its radius from kTrackH but has its centre written
// out, and its description quotes the resulting positions, so check both when changing these.
constexpr double kTrackX = 6, kTrackY = 8, kTrackW = 84, kTrackH = 30;

// The off state gets a well cut 3 px inside the plate. Its radius shrinks by the same 3 px, from
// 15 to 12, so the round ends stay concentric.
void ToggleTrack(Art& a, bool on) {
    if (on) {
        RectPlate(a, kTrackX, kTrackY, kTrackW, kTrackH, kTrackH / 2, Tone::Cool);
    } else {
        RectPlate(a, kTrackX, kTrackY, kTrackW, kTrackH, kTrackH / 2, Tone::Dark);
        Recess(a, kTrackX + 3, kTrackY + 3, kTrackW - 6, kTrackH - 6, kTrackH / 2 - 3);
    }
}

// A light knob: the handle of toggles and sliders.
void Knob(Art& a, double cx, double cy, double r, std::optional<Rgba> dot) {
    // The shadow goes down first so that the disc covers its middle. The lambda is run on a
    // separate mask context, which is why it draws through c and not through the art's own
    // context.
    PaintShadow(
        a,
        [=](cairo_t* c) {
            Circle(c, cx, cy, r);
            cairo_fill(c);
        },
        kSoftShadow);
    cairo_t* cr = a.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    SetVerticalGradient(cr, cy - r, cy + r, kWhite, {0.78, 0.83, 0.90, 1});
    // Keeping the path lets the stroke below outline the same circle; that stroke then clears it,
    // so the dot starts from an empty path.
    cairo_fill_preserve(cr);
    SetVerticalGradient(cr, cy - r, cy + r, kWhite, {0.45, 0.50, 0.58, 1});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (dot) {
        Circle(cr, cx, cy, r * 0.36);
        SetSource(cr, *dot);
        cairo_fill(cr);
    }
}

// The knob centre is half a track height from the end it rests at: x 6 + 15 = 21 when off, 6 + 84
// - 15 = 75 when on, at y 23. Its radius of 12 leaves 3 px of track around it.
void ToggleWhole(Art& a, bool on) {
    ToggleTrack(a, on);
    Knob(a, on ? kTrackX + kTrackW - kTrackH / 2 : kTrackX + kTrackH / 2, kTrackY + kTrackH / 2,
         kTrackH / 2 - 3, {});
}

// Fills the sprite to its edges with no shadow margin, because the result is laid into the well of
// StatFrame.
void Bar(Art& a, Tone tone, bool horizontalGradient) {
    cairo_t* cr = a.cr();
    double w = a.width(), h = a.height();
    Saved saved(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, w, h, h / 2);
    ToneColors c = ColorsOf(tone);
    if (horizontalGradient) {
        // The gradient runs along the bar, from the tone's bottom colour at the left to its top
        // colour at the right.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, c.bottom.r, c.bottom.g, c.bottom.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, c.top.r, c.top.g, c.top.b, 1);
        cairo_set_source(cr, p);
        // The context holds its own reference once the pattern is the source, so ours is released
        // here.
        cairo_pattern_destroy(p);
    } else {
        SetVerticalGradient(cr, 0, h, c.top, c.bottom);
    }
    cairo_fill_preserve(cr);
    // Clipping to the path kept by the fill confines the highlight to the rounded bar, as
    // cairo_paint would otherwise cover the whole sprite. On a 16 px bar the highlight is gone by
    // y 8.8.
    cairo_clip(cr);
    SetVerticalGradient(cr, 0, h * 0.55, kWhite.WithAlpha(0.45), kWhite.WithAlpha(0.0));
    cairo_paint(cr);
}

// The rectangle 2, 4, 236, 12 with radius 6 is the one Slider_Track passes to Recess, so the two
// sprites line up when given the same rect. The numbers are fixed for a 240 x 20 sprite; a change
// to one needs the same change to the other.
void SliderFill(Art& a) {
    cairo_t* cr = a.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 2, 4, 236, 12, 6);
    cairo_clip(cr);
    SetVerticalGradient(cr, 4, 16, kCyan, kDeepCyan);
    cairo_paint(cr);
    SetVerticalGradient(cr, 4, 10, kWhite.WithAlpha(0.45), kWhite.WithAlpha(0));
    cairo_paint(cr);
}

// At 240 x 28 the plate is 24 high and the well inside it starts at (5, 5) and measures 230 x 16,
// exactly the size of StatBar_Fill. Resizing the frame means resizing the fill recipe too.
void StatFrame(Art& a) {
    double w = a.width(), h = a.height();
    RectPlate(a, 1, 1, w - 2, h - 4, (h - 4) / 2, Tone::Dark, nullptr);
    Recess(a, 5, 5, w - 10, h - 12, (h - 12) / 2);
}

// The two nested rectangles are wound the same way, so only the even-odd rule leaves the inner one
// open. The shape sets the rule itself, so it holds on whichever context the shape is run. The rim
// is 7 px wide and the opening runs from (11, 10) to (61, 60).
void SwatchFrame(Art& a) {
    auto ring = [](cairo_t* c) {
        RoundedRect(c, 4, 3, 64, 64, 16);
        RoundedRect(c, 11, 10, 50, 50, 10);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    Plate(a, ring, 3, 67, Tone::Dark);
}

// Covers (10, 9) to (62, 61), 1 px more than the frame's opening on each side, so no gap shows
// between the fill and the rim drawn over it.
void SwatchFill(Art& a) {
    cairo_t* cr = a.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 10, 9, 52, 52, 11);
    // Light shading that survives tinting: the Image colour multiplies it.
    SetVerticalGradient(cr, 9, 61, kWhite, {0.80, 0.80, 0.80, 1});
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    SetVerticalGradient(cr, 9, 34, kWhite.WithAlpha(0.5), kWhite.WithAlpha(0.0));
    cairo_paint(cr);
}

// The ring strokes itself and sets its own line width, because PaintGlow runs it on a mask context
// with other defaults. The colour is left to the caller. The 4 px line is centred on the outer
// edge of SwatchFrame, so it reaches 2 px to either side of it.
void SwatchSelected(Art& a) {
    auto ring = [](cairo_t* c) {
        cairo_new_path(c);
        RoundedRect(c, 4, 3, 64, 64, 16);
        cairo_set_line_width(c, 4);
        cairo_stroke(c);
    };
    PaintGlow(a, ring, 5, kCyan.WithAlpha(0.9));
    cairo_t* cr = a.cr();
    Saved saved(cr);
    SetSource(cr, kCyan);
    ring(cr);
}

// The body stops 12 px above the bottom edge, leaving room for the panel shadow. The unlocked tile
// returns before the lock glyph is drawn and keeps its middle free.
void LevelTile(Art& a, bool unlocked) {
    double w = a.width(), h = a.height();
    auto body = [=](cairo_t* c) { RoundedRect(c, 8, 6, w - 16, h - 18, 26); };
    Plate(a, body, 6, h - 12, unlocked ? Tone::Dark : Tone::Disabled, &kPanelShadow);
    if (unlocked) {
        AccentRim(a, body, kAmber, 2.5);
        return;
    }
    DrawGlyph(a, glyph::Lock, w / 2, h / 2 - 5, w * 0.42, kWhite.WithAlpha(0.85));
}

}  // namespace

// The order of the list is also the order in which the contact sheet shows the sprites. Empty
// border braces mark pictures that are not sliced, so their corners would distort if stretched.
std::vector<SpriteRecipe> WidgetSprites() {
    // The pill's corners end at x 6 + 22 = 28 and y 4 + 22 = 26, and the lower ones start 30 px
    // above the bottom edge, so 32 encloses them all.
    const Border pill{32, 32, 32, 32};
    // The panel's corners end at x 32 and y 30 and the accent band at y 20, so 40 keeps the band
    // from stretching in height.
    const Border panel{40, 40, 40, 40};
    std::vector<SpriteRecipe> s;
    s.push_back({"UI/Common/Btn_Primary",
                 200,
                 72,
                 {1, 2},
                 pill,
                 "main action button, label by the UI",
                 [](Art& a) { PillButton(a, Tone::Warm, {}); }});
    s.push_back(
        {"UI/Common/Btn_Secondary", 200, 72, {1, 2}, pill, "secondary action button", [](Art& a) {
             PillButton(a, Tone::Dark, kCyan);
         }});
    s.push_back({"UI/Common/Btn_Disabled",
                 200,
                 72,
                 {1, 2},
                 pill,
                 "button that cannot be pressed now",
                 [](Art& a) { PillButton(a, Tone::Disabled, {}); }});
    s.push_back(
        {"UI/Common/Panel_Dark", 128, 128, {1, 2}, panel, "window and card background", [](Art& a) {
             Panel(a, {});
         }});
    s.push_back({"UI/Common/Panel_Accent",
                 128,
                 128,
                 {1, 2},
                 panel,
                 "window with an amber top edge (titles, results)",
                 [](Art& a) { Panel(a, kAmber); }});
    // The well's corners end at 4 + 14 = 18, inside the border of 20.
    s.push_back({"UI/Common/Panel_Inset",
                 64,
                 64,
                 {1, 2},
                 {20, 20, 20, 20},
                 "recessed well inside a panel (numbers, lists)",
                 [](Art& a) { Recess(a, 4, 4, 56, 56, 14); }});
    s.push_back(
        {"UI/Common/Toggle_On", 96, 48, {1, 2}, {}, "switch, on (whole picture)", [](Art& a) {
             ToggleWhole(a, true);
         }});
    s.push_back(
        {"UI/Common/Toggle_Off", 96, 48, {1, 2}, {}, "switch, off (whole picture)", [](Art& a) {
             ToggleWhole(a, false);
         }});
    s.push_back(
        {"UI/Common/Toggle_Track", 96, 48, {1, 2}, {}, "sliding switch: track, off", [](Art& a) {
             ToggleTrack(a, false);
         }});
    s.push_back({"UI/Common/Toggle_TrackOn",
                 96,
                 48,
                 {1, 2},
                 {},
                 "sliding switch: track, on (Toggle.graphic)",
                 [](Art& a) { ToggleTrack(a, true); }});
    // The disc is centred in the sprite's width and sits at y 23 like the knob in ToggleWhole, so
    // aligning the tops of knob and track sprites lines them up.
    s.push_back({"UI/Common/Toggle_Knob",
                 48,
                 48,
                 {1, 2},
                 {},
                 "sliding switch: knob (Toggle.handle); centre x 21 off, 75 on",
                 [](Art& a) { Knob(a, 24, 23, kTrackH / 2 - 3, {}); }});
    // Only the sides have borders: the round ends finish at x 2 + 6 = 8, within the 10 px, while
    // the height is meant to stay as drawn.
    s.push_back({"UI/Common/Slider_Track",
                 240,
                 20,
                 {1, 2},
                 {10, 0, 10, 0},
                 "slider background",
                 [](Art& a) { Recess(a, 2, 4, 236, 12, 6); }});
    s.push_back({"UI/Common/Slider_Fill",
                 240,
                 20,
                 {1, 2},
                 {10, 0, 10, 0},
                 "slider fill, same rect as the track",
                 SliderFill});
    // The disc covers y 6 to 36 of 44, which leaves more room below it than above for the shadow.
    s.push_back({"UI/Common/Slider_Knob", 44, 44, {1, 2}, {}, "slider handle", [](Art& a) {
                     Knob(a, 22, 21, 15, kCyan);
                 }});
    s.push_back({"UI/Common/StatBar_Frame",
                 240,
                 28,
                 {1, 2},
                 {14, 0, 14, 0},
                 "statistic bar frame; fill sits at (5,5) size 230x16",
                 StatFrame});
    // The side borders of 8 equal the radius of the bar's round ends, half of its 16 px height.
    s.push_back({"UI/Common/StatBar_Fill",
                 230,
                 16,
                 {1, 2},
                 {8, 0, 8, 0},
                 "statistic bar fill, Filled Horizontal (imgSpeed/Brake/Fuel/Acc)",
                 [](Art& a) { Bar(a, Tone::Warm, true); }});
    s.push_back({"UI/Common/Swatch_Frame",
                 72,
                 72,
                 {1, 2},
                 {},
                 "colour swatch frame over Swatch_Fill",
                 SwatchFrame});
    s.push_back({"UI/Common/Swatch_Fill",
                 72,
                 72,
                 {1, 2},
                 {},
                 "colour swatch, white: tinted by the Image colour (btnColor1..10)",
                 SwatchFill});
    s.push_back({"UI/Common/Swatch_Selected",
                 72,
                 72,
                 {1, 2},
                 {},
                 "marker of the previewed colour",
                 SwatchSelected});
    s.push_back({"UI/Common/LevelTile_Unlocked",
                 160,
                 160,
                 {1, 2},
                 {},
                 "level tile, playable; number by the UI",
                 [](Art& a) { LevelTile(a, true); }});
    s.push_back(
        {"UI/Common/LevelTile_Locked", 160, 160, {1, 2}, {}, "level tile, locked", [](Art& a) {
             LevelTile(a, false);
         }});
    return s;
}

}  // namespace uiart
