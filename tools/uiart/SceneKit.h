// SceneKit: the small painting helpers the self-promotion scenes share — skies, glows,
// sparkles, star fields, rolling hills and hard translucent shadows.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/uiart/Color.h"
#include "tools/uiart/Effects.h"

namespace uiart::kit {

/// Fills (0, 0, w, h) with a vertical gradient.
void Sky(cairo_t* cr, double w, double h, Rgba top, Rgba bottom);
/// A radial glow of `color` fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba color);
/// A four-pointed sparkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgba color);
/// `count` small stars scattered over (0, 0, w, h) from `seed`.
void Starfield(cairo_t* cr, double w, double h, int count, std::uint64_t seed);
/// A band of hills from y = base (± amplitude) down to the bottom of the picture.
void Hills(cairo_t* cr, double w, double h, double base, double amplitude, double waves,
           double phase, Rgba top, Rgba bottom);
/// The shape filled dark and translucent at an offset, as a crisp drop shadow.
void HardShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double alpha);
/// Sets a horizontal gradient between x0 and x1 as the source.
void HorizontalGradient(cairo_t* cr, double x0, double x1, Rgba left, Rgba right);

}  // namespace uiart::kit
