/*
 * Sets up a cairo surface and context for one picture, frees them together and saves the result as
 * a PNG.
 */
#include "tools/uiart/Art.h"

#include <cmath>
#include <cstdio>

namespace uiart {

Art::Art(double width, double height, double scale)
    : width_(width), height_(height), scale_(scale) {
    // A 64 × 64 picture at scale 2 gets 128 × 128 pixels, while drawing code still works in 0..64.
    int pw = static_cast<int>(std::lround(width * scale));
    int ph = static_cast<int>(std::lround(height * scale));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Art::~Art() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Art::WritePng(const std::string& path) const {
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "uiart: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace uiart
