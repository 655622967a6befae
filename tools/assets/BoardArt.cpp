// BoardArt.cpp: the board's pictures. Items and markers are white so the game's tint colours them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Art.h"
#include "Palette.h"
#include "Shapes.h"

namespace assets {

namespace {

constexpr double spotScale = 0.33;
constexpr double starScale = 0.4;
constexpr double itemCover = 0.82;  // drawn item size as a fraction of the cell
constexpr double starCover = 0.9;   // a star's tips reach further for the same weight

void gridDot(Output& out, const Bucket& b, int size) {
    Canvas c(size, size);
    // The whole image is the dot's hit box, so it spans most of the cell; drawn at 0.33 the dot is a fifth of it.
    circlePath(c.cr(), size / 2.0, size / 2.0, size * 0.31);
    c.colour(palette::gridGrey);
    cairo_fill(c.cr());
    out.savePng(c, b.name + "/basedot@3x.png");
}

void spot(Output& out, const Bucket& b, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0 - 1;
    circlePath(cr, size / 2.0, size / 2.0, r);
    c.colour(palette::white);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.07);
    circlePath(cr, size / 2.0, size / 2.0, r * 0.8);
    c.colour(rgb(236, 236, 236));
    cairo_stroke(cr);
    out.savePng(c, b.name + "/coloredot2@3x.png");
}

void star(Output& out, const Bucket& b, int size) {
    Canvas c(size, size);
    const double r = size / 2.0 - 1;
    starPath(c.cr(), size / 2.0, size / 2.0 + r * 0.06, r, r * 0.5, 5, 0.32);
    c.colour(palette::white);
    cairo_fill(c.cr());
    out.savePng(c, b.name + "/starshape@3x.png");
}

void octagon(Output& out, const Bucket& b, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = (size / 2.0 - 1) / std::cos(std::numbers::pi / 8);
    const double phase = std::numbers::pi / 8;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polygonPath(cr, size / 2.0, size / 2.0, r * 0.96, 8, phase);
    c.colour(palette::white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // A lighter table facet gives the gem its cut.
    polygonPath(cr, size / 2.0, size / 2.0, r * 0.56, 8, phase);
    c.colour(rgb(238, 238, 238));
    cairo_fill(cr);
    out.savePng(c, b.name + "/octoshape@3x.png");
}

void pathLine(Output& out, const Bucket& b) {
    const int height = std::max(6, evenSize(b.cell * 0.26));
    Canvas c(16, height);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.25, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.75, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0);
    cairo_set_source(c.cr(), fade);
    cairo_paint(c.cr());
    cairo_pattern_destroy(fade);
    out.savePng(c, b.name + "/line@2x.png");
}

void markerHalo(Output& out, const Bucket& b) {
    // Drawn at 0.5 under the marker: a faint neutral glow a little wider than the item.
    const int size = evenSize(b.cell * 2.3);
    Canvas c(size, size);
    const double h = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(h, h, 0, h, h, h - 1);
    const Rgb g = palette::midGrey;
    cairo_pattern_add_color_stop_rgba(glow, 0.0, g.r, g.g, g.b, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.62, g.r, g.g, g.b, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.78, g.r, g.g, g.b, 0.22);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, g.r, g.g, g.b, 0.0);
    cairo_set_source(c.cr(), glow);
    cairo_paint(c.cr());
    cairo_pattern_destroy(glow);
    out.savePng(c, b.name + "/dummy.png");
}

}  // namespace

void makeBoardArt(Output& out, const Bucket& b) {
    // Items never outgrow the cell of the bucket's narrowest screen.
    const double narrowCell = b.narrowWidth / 10;
    const int dot = evenSize(b.cell * 0.9);
    const int spotSize = evenSize(std::min(b.cell * itemCover, narrowCell) / spotScale);
    const int starSize = evenSize(std::min(b.cell * starCover, narrowCell) / starScale);
    // The board's probes need half of every item's box to exceed the grid dot's whole box.
    if (spotSize / 2 <= dot || starSize / 2 <= dot) {
        throw std::logic_error("item images too small for the grid dot in bucket " + b.name);
    }
    gridDot(out, b, dot);
    spot(out, b, spotSize);
    star(out, b, starSize);
    octagon(out, b, spotSize);
    pathLine(out, b);
    markerHalo(out, b);
}

}  // namespace assets
