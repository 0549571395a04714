/*
 * Supplies the drawing primitives and the finished surfaces built from them. Path helpers such as
 * RoundedRect and Circle only append a closed sub-path, so several can be gathered and filled at
 * once, while the gradient helpers only set the source. Plate combines the two: it takes an
 * outline function, traces it afresh whenever clipping or stroking has used up the path, and
 * layers shadow, body, sheen and rim. RectPlate and RoundPlate feed it their outlines; AccentRim
 * and Recess use the same trick of clipping to the shape so that only the inner half of a stroke
 * shows.
 */
#include "tools/uiart/Shapes.h"

#include <cmath>

namespace uiart {

void SetSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Colours run from y0 to y1 in the coordinates in force at the time of the call. The context holds
// its own reference to the pattern, so destroying it here only releases the local one.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, as larger corner arcs would overlap: 50 asked
    // for on an 88 x 40 box becomes 20.
    r = std::min(r, std::min(w, h) / 2);
    // Starts a separate sub-path, so cairo draws no line from an earlier point to the first arc.
    // The straight sides come from cairo joining each arc to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// After new_sub_path there is no current point, so the first line_to acts as a move_to.
void PolygonPath(cairo_t* cr, const std::vector<Point>& points) {
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        cairo_line_to(cr, p.first, p.second);
    }
    cairo_close_path(cr);
}

// Rounds the corners by growing the shape: a stroke of 2 * radius reaches radius beyond each edge,
// so the points must be set in by that much. Fill and stroke overlap, so a translucent source
// would show a darker band inside the edge.
void FillRoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius) {
    Saved saved(cr);
    PolygonPath(cr, points);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * radius);
    cairo_stroke(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Corners alternate between the two radii, starting with an outer one at the top. Five
        // points give ten corners, 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Strokes with the caller's source colour. The caller's pending path is lost, because saving the
// cairo state does not save the path. Round caps extend the line by half its width at both ends.
void StrokeLine(cairo_t* cr, const std::vector<Point>& points, double width) {
    Saved saved(cr);
    cairo_new_path(cr);
    for (const Point& p : points) {
        cairo_line_to(cr, p.first, p.second);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

ToneColors ColorsOf(Tone tone) {
    using namespace palette;
    Rgba rimLight = kWhite.WithAlpha(0.34);
    Rgba rimFaint = kWhite.WithAlpha(0.06);
    switch (tone) {
        case Tone::Dark:
            return {kInkTop, kInkBottom, rimLight, rimFaint};
        case Tone::Warm:
            return {kAmber, kOrange, {1.0, 0.95, 0.75, 0.85}, {0.60, 0.20, 0.0, 0.55}};
        case Tone::Cool:
            return {kCyan, kDeepCyan, {0.85, 1.0, 1.0, 0.85}, {0.0, 0.25, 0.45, 0.55}};
        case Tone::Alert:
            return {kRed, kDeepRed, {1.0, 0.85, 0.85, 0.80}, {0.40, 0.0, 0.05, 0.55}};
        case Tone::Disabled:
            return {kGreyTop, kGreyBottom, kWhite.WithAlpha(0.18), kWhite.WithAlpha(0.04)};
        case Tone::Gold:
            return {kGoldLight, kGoldDeep, {1.0, 0.98, 0.85, 0.9}, {0.55, 0.25, 0.0, 0.7}};
    }
    // Reached only by a value outside the listed tones, which then gets the dark colours.
    return {kInkTop, kInkBottom, rimLight, rimFaint};
}

// The outline must only add to the path, without filling it, because it is called several times.
// The values top and bottom set the span of the gradients and should match the outline's extent; a
// null shadow paints none.
void Plate(Art& art, const Shape& outline, double top, double bottom, Tone tone,
           const ShadowStyle* shadow) {
    cairo_t* cr = art.cr();
    ToneColors c = ColorsOf(tone);
    if (shadow) {
        PaintShadow(
            art,
            [&](cairo_t* m) {
                outline(m);
                cairo_fill(m);
            },
            *shadow);
    }
    Saved saved(cr);
    cairo_new_path(cr);
    outline(cr);
    SetVerticalGradient(cr, top, bottom, c.top, c.bottom);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The sheen: light falling on the upper part of the glass.
    double h = bottom - top;
    // The sheen fades out at 55% of the height. It is painted everywhere, and the clip confines it
    // to the plate.
    SetVerticalGradient(cr, top, top + h * 0.55, palette::kWhite.WithAlpha(0.16),
                        palette::kWhite.WithAlpha(0.0));
    cairo_paint(cr);
    // The rim: a line inside the outline, lighter on top.
    outline(cr);
    SetVerticalGradient(cr, top, bottom, c.rimTop, c.rimBottom);
    // The stroke straddles the clip edge, so 1.5 of its 3 units remain visible, all inside the
    // plate.
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void RectPlate(Art& art, double x, double y, double w, double h, double r, Tone tone,
               const ShadowStyle* shadow) {
    Plate(
        art, [=](cairo_t* c) { RoundedRect(c, x, y, w, h, r); }, y, y + h, tone, shadow);
}

void RoundPlate(Art& art, double cx, double cy, double r, Tone tone, const ShadowStyle* shadow) {
    Plate(
        art, [=](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r, tone, shadow);
}

// Lays a coloured ring inside an outline, normally over a plate already drawn. The clip hides the
// outer half of the stroke, leaving width + 1.5: a width of 4 strokes 11 and shows 5.5.
void AccentRim(Art& art, const Shape& outline, Rgba color, double width) {
    cairo_t* cr = art.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    outline(cr);
    cairo_clip_preserve(cr);
    SetSource(cr, color);
    cairo_set_line_width(cr, 2 * width + 3.0);
    cairo_stroke(cr);
    // Keep the light outer rim visible over the accent ring: redraw it as a hairline.
    outline(cr);
    SetSource(cr, palette::kWhite.WithAlpha(0.30));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Draws a sunken field. The path is preserved through fill and clip, so one tracing serves both
// and the final edge stroke, of which the inner 1.25 units show.
void Recess(Art& art, double x, double y, double w, double h, double r) {
    cairo_t* cr = art.cr();
    Saved saved(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetVerticalGradient(cr, y, y + h, {0.0, 0.02, 0.05, 0.70}, {0.02, 0.05, 0.09, 0.55});
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    // Inner shadow along the top edge, light catch along the bottom.
    SetVerticalGradient(cr, y, y + h, {0, 0, 0, 0.6}, palette::kWhite.WithAlpha(0.18));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace uiart
