/*
 * Paints simple scene parts straight onto a cairo context from sizes, colours and, for stars, a
 * seed. Most helpers build a path, set a source and fill it under a Saved guard;
 * HorizontalGradient has no guard because its result is the source it leaves behind for the
 * caller's next fill.
 */
#include "tools/uiart/SceneKit.h"

#include <cmath>

#include "tools/uiart/Random.h"
#include "tools/uiart/Shapes.h"

namespace uiart::kit {

void Sky(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
    Saved saved(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    SetVerticalGradient(cr, 0, h, top, bottom);
    cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgba color) {
    Saved saved(cr);
    cairo_new_path(cr);
    SetRadialGradient(cr, cx, cy, r, color, color.WithAlpha(0));
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgba color) {
    Saved saved(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit at the same spot, 12% of r from the centre on each axis, which pulls
    // the side inwards and leaves thin arms.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    SetSource(cr, color);
    cairo_fill(cr);
}

void Starfield(cairo_t* cr, double w, double h, int count, std::uint64_t seed) {
    Random rng(seed);
    Saved saved(cr);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h);
        // About 8% of stars are large. The two ranges do not overlap, so the test for r > 1.5
        // below picks exactly the large ones. Either way a star takes five draws from the
        // generator.
        double r = rng.Chance(0.08) ? rng.Range(1.6, 2.6) : rng.Range(0.5, 1.3);
        cairo_new_path(cr);
        Circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.35, 0.95));
        cairo_fill(cr);
        if (r > 1.5) {
            Sparkle(cr, x, y, r * 4, palette::kWhite.WithAlpha(0.5));
        }
    }
}

void Hills(cairo_t* cr, double w, double h, double base, double amplitude, double waves,
           double phase, Rgba top, Rgba bottom) {
    Saved saved(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        double x = w * i / steps;
        double t = static_cast<double>(i) / steps;
        // `waves` counts full cycles across the width. The second sine runs 2.65 times as fast at
        // 35% of the height, so the ridge can stray up to 1.35 amplitudes from base.
        double y = base + amplitude * std::sin(t * waves * 2 * M_PI + phase) +
                   amplitude * 0.35 * std::sin(t * waves * 5.3 * M_PI + phase * 1.7);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetVerticalGradient(cr, base - amplitude, h, top, bottom);
    cairo_fill(cr);
}

void HardShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double alpha) {
    Saved saved(cr);
    cairo_translate(cr, dx, dy);
    // The shape is flattened in a group and used as a mask, so its colours are ignored and
    // overlapping parts do not darken twice. Its alpha still counts: a shape painted at half alpha
    // gives half the shadow.
    cairo_push_group(cr);
    shape(cr);
    cairo_pattern_t* silhouette = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0, 0.01, 0.04, alpha);
    cairo_mask(cr, silhouette);
    cairo_pattern_destroy(silhouette);
}

void HorizontalGradient(cairo_t* cr, double x0, double x1, Rgba left, Rgba right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

}  // namespace uiart::kit
