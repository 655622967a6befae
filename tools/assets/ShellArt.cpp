// ShellArt.cpp: splash background, splash logo, intro picture and window icon.
#include <cmath>
#include <string>

#include "Art.h"
#include "Logo.h"
#include "Palette.h"
#include "Shapes.h"
#include "Text.h"

namespace assets {

namespace {

Rgb pastel(const Rgb& c) {
    const double keep = 0.16;
    const Rgb bg = palette::background;
    return {bg.r + (c.r - bg.r) * keep, bg.g + (c.g - bg.g) * keep, bg.b + (c.b - bg.b) * keep};
}

void splashBackground(Output& out, const Bucket& b) {
    const int w = b.splashWidth, h = b.splashHeight;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    c.colour(palette::background);
    cairo_paint(cr);
    // Large flat circles: calm, and cheap to store.
    struct Blob {
        double x, y, r;
        Rgb colour;
    };
    const Blob blobs[] = {{0.08, 0.1, 0.55, palette::teal},
                          {1.0, 0.42, 0.42, palette::coral},
                          {0.15, 0.95, 0.6, palette::gold},
                          {0.78, 1.02, 0.3, palette::sky}};
    for (const Blob& blob : blobs) {
        circlePath(cr, blob.x * w, blob.y * h, blob.r * w);
        c.colour(pastel(blob.colour));
        cairo_fill(cr);
    }
    // A faint grid of dots across the middle, the board in miniature.
    const double cell = w / 10.0;
    for (int col = 0; col < 10; ++col) {
        for (int row = 0; row < 10; ++row) {
            circlePath(cr, (col + 0.5) * cell, h / 2.0 + (row - 4.5) * cell, cell * 0.06);
        }
    }
    c.colour(palette::ink, 0.07);
    cairo_fill(cr);
    out.savePng(c, b.name + "/splash_background.png");
}

void introPicture(Output& out, const FontFiles& fonts, const Bucket& b) {
    // Drawn at 0.5: three quarters of the narrowest visible width.
    const int w = evenSize(1.5 * b.narrowWidth);
    const int h = evenSize(w * 0.5);
    Canvas c(w, h);
    drawLogo(c, fonts, 0, 0, w, h * 0.74);
    c.colour(palette::midGrey);
    drawTextCentred(c, fonts.text(), "jump \u00b7 connect \u00b7 fill", h * 0.13, w / 2.0, h * 0.86);
    out.savePng(c, b.name + "/logo_tagline@2x.png");
}

void splashLogo(Output& out, const FontFiles& fonts) {
    Canvas c(480, 180);
    drawLogo(c, fonts, 0, 0, 480, 180);
    out.savePng(c, "common/splash_logo.png");
}

// Drawn on a 256 grid and scaled, so every size comes from the same shapes.
void drawIcon(Output& out, int size, const std::string& relative) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / 256.0, size / 256.0);
    roundedRectPath(cr, 8, 8, 240, 240, 56);
    c.colour(palette::teal);
    cairo_fill(cr);
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) circlePath(cr, 56 + col * 48, 56 + row * 48, 7);
    }
    c.colour(palette::white, 0.45);
    cairo_fill(cr);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 56, 200);
    cairo_line_to(cr, 152, 104);
    c.colour(palette::white);
    cairo_stroke(cr);
    circlePath(cr, 56, 200, 26);
    cairo_fill(cr);
    circlePath(cr, 152, 104, 26);
    c.colour(palette::gold);
    cairo_fill(cr);
    out.savePng(c, relative);
}

// The window icon, and the desktop's icon theme sizes (installed under hicolor, not as game art).
void windowIcon(Output& out) {
    drawIcon(out, 256, "common/icon.png");
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        drawIcon(out, size, "icons/" + dim + "/vorlen.png");
    }
}

}  // namespace

void makeShellArt(Output& out, const FontFiles& fonts, const Bucket& bucket) {
    splashBackground(out, bucket);
    introPicture(out, fonts, bucket);
}

void makeLogoArt(Output& out, const FontFiles& fonts) {
    splashLogo(out, fonts);
    windowIcon(out);
}

}  // namespace assets
