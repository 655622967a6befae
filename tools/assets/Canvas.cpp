// Canvas.cpp: cairo surface ownership and PNG output.
#include "Canvas.h"

#include <cmath>
#include <stdexcept>

namespace assets {

// Pairs each image surface with one drawing context, both created and destroyed together by
// Canvas. Cairo reports a failed surface through its context's status, so the constructor's single
// check covers both. evenSize rounds down to an even count, so 39.9 gives 38 and anything from 0
// to below 2 gives 0.
int evenSize(double v) {
    return 2 * static_cast<int>(std::floor(v / 2));
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " drawing surface");
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::colour(const Rgb& c, double alpha) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
}

void Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace assets
