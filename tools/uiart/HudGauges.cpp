// The boost gauge (frame + segmented fill), the speed dial (0–240 km/h over 270°) and its pointer.
#include <cmath>
#include <string>

#include "tools/uiart/Gauges.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// Draws the boost gauge, the speed dial and its pointer, and lists them with the cracked-glass
// overlay as sprite recipes. Frame and fill, like dial and pointer, are separate images meant to
// be laid over each other, so their geometry has to agree across functions. DialAngle is the
// single mapping from speed to angle for the dial's bands, ticks and numbers; the pointer is drawn
// at the angle this mapping gives for 120 km/h.
constexpr double kDialStart = 0.75 * M_PI;  // 0 km/h, lower left (cairo angles run clockwise)
constexpr double kDialSweep = 1.5 * M_PI;   // 270° up to 240 km/h
constexpr double kDialMax = 240;

// Linear and without clamping: 0 gives 135° (lower left), 120 gives 270° (straight up) and 240
// gives 405°, which is 45° (lower right). A speed above 240 would run on into the open part of the
// dial.
double DialAngle(double kmh) {
    return kDialStart + kDialSweep * kmh / kDialMax;
}

void BoostFrame(Art& a) {
    RectPlate(a, 4, 4, 280, 38, 19, Tone::Dark);
    RoundPlate(a, 23, 23, 15, Tone::Cool, nullptr);
    DrawGlyph(a, glyph::Flame, 23, 23, 20);
    // This well must match the fill sprite, which is 230 x 22 and is placed at (46, 12); changing
    // one means changing the recipe and its note as well.
    Recess(a, 46, 12, 230, 22, 11);
}

void BoostFill(Art& a) {
    cairo_t* cr = a.cr();
    double w = a.width(), h = a.height();
    const int segments = 10;
    const double gap = 3;
    // Nine gaps lie between ten segments: (230 - 27) / 10 = 20.3, so segments start every 23.3
    // units and the last one ends exactly at the right edge.
    double segW = (w - gap * (segments - 1)) / segments;
    Saved saved(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, w, h, h / 2);
    // The pill-shaped clip rounds the outer ends of the bar, which is why the first and last
    // segments are built with square corners.
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int i = 0; i < segments; ++i) {
        RoundedRect(cr, i * (segW + gap), 0, segW, h, i == 0 || i == segments - 1 ? 0 : 3);
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, kDeepCyan.r, kDeepCyan.g, kDeepCyan.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, kCyan.r, kCyan.g, kCyan.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 1.0, 1.0, 1);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be dropped as soon as it is
    // the source.
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    // The preserved path narrows the clip to the segments, so the highlight does not tint the gaps
    // between them.
    cairo_clip(cr);
    SetVerticalGradient(cr, 0, h * 0.5, kWhite.WithAlpha(0.45), kWhite.WithAlpha(0.0));
    cairo_paint(cr);
}

void SpeedDial(Art& a) {
    cairo_t* cr = a.cr();
    const double c = a.width() / 2, r = c - 7;
    RoundPlate(a, c, c, r, Tone::Dark, &kPanelShadow);
    Saved saved(cr);
    // The scale band: cyan through the normal range, amber then red towards the top speed.
    struct Band {
        double from, to;
        Rgba color;
    };
    const Band bands[] = {{0, 180, kCyan.WithAlpha(0.55)},
                          {180, 210, kAmber.WithAlpha(0.9)},
                          {210, 240, kRed.WithAlpha(0.95)}};
    // Butt caps let neighbouring bands meet exactly at 180 and 210; other caps would push each
    // colour into the next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Band& b : bands) {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r - 12, DialAngle(b.from), DialAngle(b.to));
        SetSource(cr, b.color);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Ticks every 10 km/h, both ends included, with a long one at each multiple of 20. For r = 121
    // they start at radius 105, inside the colour band, and run inwards to 92 or 98.
    for (int v = 0; v <= kDialMax; v += 10) {
        bool major = v % 20 == 0;
        double ang = DialAngle(v);
        double r0 = r - 16, r1 = r0 - (major ? 13 : 7);
        cairo_move_to(cr, c + r0 * std::cos(ang), c + r0 * std::sin(ang));
        cairo_line_to(cr, c + r1 * std::cos(ang), c + r1 * std::sin(ang));
        SetSource(cr, kWhite.WithAlpha(major ? 0.95 : 0.55));
        cairo_set_line_width(cr, major ? 3 : 1.6);
        cairo_stroke(cr);
    }
    UseFont(cr, Font::Condensed, 15);
    // Numbers at every 40 from 0 to 240, so 240 is the one that turns red.
    for (int v = 0; v <= kDialMax; v += 40) {
        double ang = DialAngle(v);
        double rr = r - 46;
        cairo_new_path(cr);
        CenteredTextPath(cr, std::to_string(v), c + rr * std::cos(ang), c + rr * std::sin(ang));
        SetSource(cr, v >= 210 ? kRed : kWhite.WithAlpha(0.9));
        cairo_fill(cr);
    }
    // Wells for the speed digits (txtCurrentSpeed) and the gear (txtCurrentGear).
    Recess(a, c - 42, c - 24, 84, 44, 12);
    Recess(a, c - 20, c + 52, 40, 34, 9);
    UseFont(cr, Font::Condensed, 11);
    cairo_new_path(cr);
    // The captions fit around the wells: with c = 128 the digits end at y = 148 and the gear well
    // runs from 180 to 214, so these are centred at 160 and 224.
    CenteredTextPath(cr, "km/h", c, c + 32);
    CenteredTextPath(cr, "GEAR", c, c + 96);
    SetSource(cr, kWhite.WithAlpha(0.6));
    cairo_fill(cr);
}

// The pointer points straight up (120 km/h); the game turns it about the dial's centre.
void DialPointer(Art& a) {
    // The same c and r as in SpeedDial, so that the two images share a centre when they are
    // stacked.
    const double c = a.width() / 2, r = c - 7;
    auto pointer = [=](cairo_t* k) {
        // For a 256-unit image the tip is at y = 21 and the 10-unit base at y = 71; nothing is
        // drawn near the hub, which leaves the digits uncovered.
        FillRoundedPolygon(k, {{c, c - r + 14}, {c + 5, c - r + 64}, {c - 5, c - r + 64}}, 1.5);
    };
    PaintGlow(a, pointer, 5, kAmber.WithAlpha(0.9));
    cairo_t* cr = a.cr();
    Saved saved(cr);
    SetVerticalGradient(cr, c - r, c - r + 64, kWhite, kAmber);
    pointer(cr);
}

}  // namespace

std::vector<SpriteRecipe> GaugeSprites() {
    std::vector<SpriteRecipe> s;
    s.push_back({"UI/Hud/Gauge_BoostFrame",
                 288,
                 48,
                 {1, 2},
                 {},
                 "boost gauge frame; fill sits at (46,12) size 230x22 (UpdateImgFull)",
                 BoostFrame});
    s.push_back({"UI/Hud/Gauge_BoostFill",
                 230,
                 22,
                 {1, 2},
                 {},
                 "boost gauge fill, Filled Horizontal from the left (imgFull)",
                 BoostFill});
    s.push_back({"UI/Hud/Dial_Speed",
                 256,
                 256,
                 {1, 2},
                 {},
                 "speed/gear dial background, 0-240 km/h over 270 degrees",
                 SpeedDial});
    // Keep this size equal to the dial's: both drawings take their centre and radius from the
    // image width.
    s.push_back({"UI/Hud/Dial_Pointer",
                 256,
                 256,
                 {1, 2},
                 {},
                 "speed dial pointer, same rect as the dial; points at 120 km/h unrotated",
                 DialPointer});
    s.push_back({"UI/Hud/Overlay_CrackedGlass",
                 1280,
                 720,
                 {1, 2},
                 {},
                 "cracked-windscreen overlay after a crash (Broken), full screen",
                 DrawCrackedGlass});
    return s;
}

}  // namespace uiart
