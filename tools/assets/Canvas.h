// Canvas.h: an anti-aliased ARGB drawing surface backed by cairo.
#pragma once

#include <cairo.h>

#include <string>

namespace assets {

struct Rgb {
    double r, g, b;  // 0..1
};

// Colour from 8-bit channels.
constexpr Rgb rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// The largest even pixel count not above v: even sizes keep centred shapes on whole pixels.
int evenSize(double v);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Sets the source colour with an alpha (0..1).
    void colour(const Rgb& c, double alpha = 1.0) const;
    // Writes the surface as PNG; throws std::runtime_error naming the file on failure.
    void writePng(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assets
