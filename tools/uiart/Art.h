// Art: one picture being drawn — a cairo image surface at the output scale and a context whose
// units are the picture's base pixels, so each sprite is drawn once, as vectors, and rendered
// crisply at every scale (the base file and its @2x twin).
#pragma once

#include <cairo.h>

#include <string>

namespace uiart {

class Art {
public:
    /// A transparent picture of width × height base pixels rendered at `scale`.
    Art(double width, double height, double scale);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return cairo_image_surface_get_width(surface_); }
    int pixelHeight() const { return cairo_image_surface_get_height(surface_); }

    /// Writes the picture as a PNG; false (with a message on stderr) when it cannot.
    bool WritePng(const std::string& path) const;

private:
    double width_;
    double height_;
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

/// Saves and restores a cairo context's state around a scope.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace uiart
