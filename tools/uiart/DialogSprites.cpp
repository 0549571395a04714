// The consent and terms dialogs: the window (9-slice, a cyan top edge and a title divider) and
// the sliding personalised-ads switch with its labels.
#include <optional>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// The body runs from y 8 to h - 12, the same edges Plate is given. Everything drawn at the top,
// down to the divider ending at y 59.5, lies within the recipe's 64 px border and so keeps its
// height when the window is stretched.
void DialogPanel(Art& a) {
    double w = a.width(), h = a.height();
    auto body = [=](cairo_t* c) { RoundedRect(c, 10, 8, w - 20, h - 20, 28); };
    Plate(a, body, 8, h - 12, Tone::Dark, &kPanelShadow);
    cairo_t* cr = a.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    body(cr);
    // The edge and the wash are full-width rectangles; the clip gives them the body's rounded
    // corners.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 8, w, 4);
    SetSource(cr, kCyan);
    cairo_fill(cr);
    // The wash begins at y 12, where the solid edge ends, and fades out at y 40.
    SetVerticalGradient(cr, 12, 40, kCyan.WithAlpha(0.22), kCyan.WithAlpha(0.0));
    cairo_rectangle(cr, 0, 12, w, 28);
    cairo_fill(cr);
    // The divider under the title row.
    cairo_rectangle(cr, 10, 58, w - 20, 1.5);
    SetSource(cr, kWhite.WithAlpha(0.14));
    cairo_fill(cr);
}

// The track covers x 6 to 114 and y 8 to 48 of the 120 x 56 sprite. The knob positions quoted in
// the recipes follow from it: 6 + 20 = 26 and 114 - 20 = 94.
constexpr double kX = 6, kY = 8, kW = 108, kH = 40;

// The label comes after the plate and the well, which would otherwise cover it. ON is centred near
// x 41 and OFF near x 77, while the knob, 16 px in radius, covers 78 to 110 when on and 10 to 42
// when off.
void SlideTrack(Art& a, bool on) {
    RectPlate(a, kX, kY, kW, kH, kH / 2, on ? Tone::Cool : Tone::Dark);
    if (!on) {
        Recess(a, kX + 3, kY + 3, kW - 6, kH - 6, kH / 2 - 3);
    }
    cairo_t* cr = a.cr();
    Saved saved(cr);
    UseFont(cr, Font::Condensed, 15);
    cairo_new_path(cr);
    // The label sits on the side the knob has left.
    CenteredTextPath(cr, on ? "ON" : "OFF", on ? kX + kW * 0.32 : kX + kW * 0.66, kY + kH / 2);
    SetSource(cr, on ? kWhite : kWhite.WithAlpha(0.7));
    cairo_fill(cr);
}

void SlideKnob(Art& a) {
    // The disc sits 1 px above the middle of the sprite. Its radius of 20 - 4 = 16 follows the
    // track height, so the knob stays inside the track if that changes.
    const double cx = a.width() / 2, cy = a.height() / 2 - 1, r = kH / 2 - 4;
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
    cairo_fill_preserve(cr);
    SetVerticalGradient(cr, cy - r, cy + r, kWhite, {0.45, 0.50, 0.58, 1});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Grip lines.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 4.5, cy - 5);
        cairo_line_to(cr, cx + i * 4.5, cy + 5);
    }
    SetSource(cr, {0.45, 0.52, 0.62, 0.8});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

}  // namespace

// Both track sprites share one size and geometry, so swapping them does not move the switch.
std::vector<SpriteRecipe> DialogSprites() {
    std::vector<SpriteRecipe> s;
    s.push_back({"UI/Dialog/Dialog_Panel",
                 192,
                 192,
                 {1, 2},
                 {64, 64, 64, 64},
                 "consent and terms dialog window; title row above y 58",
                 DialogPanel});
    s.push_back({"UI/Dialog/Dialog_SlideTrackOn",
                 120,
                 56,
                 {1, 2},
                 {},
                 "personalised-ads switch, on: track with label (m_SlidingToggle graphic)",
                 [](Art& a) { SlideTrack(a, true); }});
    s.push_back({"UI/Dialog/Dialog_SlideTrackOff",
                 120,
                 56,
                 {1, 2},
                 {},
                 "personalised-ads switch, off: track with label",
                 [](Art& a) { SlideTrack(a, false); }});
    s.push_back({"UI/Dialog/Dialog_SlideKnob",
                 56,
                 56,
                 {1, 2},
                 {},
                 "personalised-ads switch knob (handle); centre x 26 off, 94 on, y 28 in the track",
                 SlideKnob});
    return s;
}

}  // namespace uiart
