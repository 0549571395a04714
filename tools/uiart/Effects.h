// Effects: soft shadows and glows. Cairo has no blur, so a shape's silhouette is rendered into
// an alpha mask, box-blurred (three passes approximate a Gaussian) and painted in a colour.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/uiart/Art.h"
#include "tools/uiart/Color.h"

namespace uiart {

/// Draws a shape with whatever source the context has; used for silhouettes and the shape itself.
using Shape = std::function<void(cairo_t*)>;

struct ShadowStyle {
    double blur = 3.0;  ///< base pixels
    double dx = 0.0;    ///< base pixels
    double dy = 2.0;
    Rgba color = palette::kShadow;
};

/// A soft shadow close under a glyph or a button.
inline constexpr ShadowStyle kSoftShadow{3.0, 0.0, 2.0, palette::kShadow};
/// A wider, lighter shadow under panels.
inline constexpr ShadowStyle kPanelShadow{6.0, 0.0, 3.0, {0.0, 0.02, 0.06, 0.45}};

/// Blurs an A8 surface in place with three box passes of the given radius in pixels.
void BoxBlur(cairo_surface_t* alpha, int radius);

/// Paints the blurred silhouette of `shape` (drawn under the context's current transform) in
/// the style's colour, offset by (dx, dy). The shape itself is not drawn.
void PaintShadow(Art& art, const Shape& shape, const ShadowStyle& style);

/// A coloured halo around the shape (a shadow without offset).
void PaintGlow(Art& art, const Shape& shape, double blur, Rgba color);

/// The shadow, then the shape over it.
void DrawWithShadow(Art& art, const Shape& shape, const ShadowStyle& style = kSoftShadow);

}  // namespace uiart
