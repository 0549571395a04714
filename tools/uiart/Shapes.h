// Shapes: the paths and plates every sprite is built from — rounded rectangles, circles, stars,
// gradients, and the "plate": a dark translucent (or accent-coloured) body with a subtle
// gradient, a glassy sheen and a light rim over a soft shadow, the visual language of the set.
#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

#include "tools/uiart/Art.h"
#include "tools/uiart/Color.h"
#include "tools/uiart/Effects.h"

namespace uiart {

using Point = std::pair<double, double>;

void SetSource(cairo_t* cr, Rgba c);
/// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
/// Sets a radial gradient from `inner` at the centre to `outer` at radius r as the source.
void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void PolygonPath(cairo_t* cr, const std::vector<Point>& points);
/// Fills a polygon with its corners rounded by `radius` (a fill plus a round-joined stroke).
void FillRoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius);
/// A star of `points` tips starting straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
/// A stroked polyline with round caps and joins.
void StrokeLine(cairo_t* cr, const std::vector<Point>& points, double width);

enum class Tone { Dark, Warm, Cool, Alert, Disabled, Gold };

struct ToneColors {
    Rgba top, bottom, rimTop, rimBottom;
};
ToneColors ColorsOf(Tone tone);

/// A plate whose outline is added to the context by `outline`; top and bottom are the plate's
/// vertical extent (for its gradient).
void Plate(Art& art, const Shape& outline, double top, double bottom, Tone tone,
           const ShadowStyle* shadow = &kSoftShadow);
void RectPlate(Art& art, double x, double y, double w, double h, double r, Tone tone,
               const ShadowStyle* shadow = &kSoftShadow);
void RoundPlate(Art& art, double cx, double cy, double r, Tone tone,
                const ShadowStyle* shadow = &kSoftShadow);

/// A thin ring in an accent colour just inside a plate's outline (marks a control's role).
void AccentRim(Art& art, const Shape& outline, Rgba color, double width = 2.0);
/// A darker recess (a track or a well) with a shadow along its upper inner edge.
void Recess(Art& art, double x, double y, double w, double h, double r);

}  // namespace uiart
