/*
 * Produces soft shadows and glows by drawing a shape into an alpha mask, blurring the mask and
 * painting a colour through it. The mask is made at the art's real pixel size, so blur and offsets
 * given in base units are multiplied by the art's scale. A shape is a callback that must paint
 * itself on whatever context it is handed.
 */
#include "tools/uiart/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace uiart {

namespace {

// One box pass along a line of `n` samples spaced `step` apart; samples outside count as 0.
void BoxLine(unsigned char* data, int n, int step, int radius, std::vector<int>& line) {
    // The results overwrite the data, so the sums are taken from this copy; otherwise they would
    // mix in samples already blurred.
    line.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        line[static_cast<std::size_t>(i)] = data[i * step];
    }
    int window = 2 * radius + 1;
    int sum = 0;
    // Starts with the right half of the window around sample 0, cut short if the line is shorter
    // than the radius.
    for (int i = 0; i <= radius && i < n; ++i) {
        sum += line[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < n; ++i) {
        data[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        int add = i + radius + 1;
        int drop = i - radius;
        if (add < n) {
            sum += line[static_cast<std::size_t>(add)];
        }
        if (drop >= 0) {
            sum -= line[static_cast<std::size_t>(drop)];
        }
    }
}

// Copying the art's matrix puts the shape on the same pixels as in the art. The caller owns the
// mask.
cairo_surface_t* Silhouette(Art& art, const Shape& shape) {
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, art.pixelWidth(), art.pixelHeight());
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(art.cr(), &matrix);
    cairo_set_matrix(m, &matrix);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    shape(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    return mask;
}

}  // namespace

// Blurs in place and expects one byte per pixel, as in an A8 surface. A radius of 0 or less
// changes nothing.
void BoxBlur(cairo_surface_t* alpha, int radius) {
    if (radius <= 0) {
        return;
    }
    cairo_surface_flush(alpha);
    unsigned char* data = cairo_image_surface_get_data(alpha);
    int w = cairo_image_surface_get_width(alpha);
    int h = cairo_image_surface_get_height(alpha);
    // Rows may be padded, so the step between them is the stride and not the width.
    int stride = cairo_image_surface_get_stride(alpha);
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            BoxLine(data + y * stride, w, 1, radius, line);
        }
        for (int x = 0; x < w; ++x) {
            BoxLine(data + x, h, stride, radius, line);
        }
    }
    // Cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(alpha);
}

void PaintShadow(Art& art, const Shape& shape, const ShadowStyle& style) {
    cairo_surface_t* mask = Silhouette(art, shape);
    // Three box passes of radius r spread about as far as a Gaussian of sigma ~ r.
    BoxBlur(mask, static_cast<int>(std::lround(style.blur * art.scale() * 0.6)));
    cairo_t* cr = art.cr();
    Saved saved(cr);
    // The mask is already in device pixels; under the art's matrix it would be scaled twice. The
    // offsets are therefore scaled by hand.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
    cairo_mask_surface(cr, mask, style.dx * art.scale(), style.dy * art.scale());
    cairo_surface_destroy(mask);
}

void PaintGlow(Art& art, const Shape& shape, double blur, Rgba color) {
    PaintShadow(art, shape, {blur, 0.0, 0.0, color});
}

// The shape runs twice, first for the mask and then on the art with the art's current source.
void DrawWithShadow(Art& art, const Shape& shape, const ShadowStyle& style) {
    PaintShadow(art, shape, style);
    shape(art.cr());
}

}  // namespace uiart
