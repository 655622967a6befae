// Shapes.h: path builders for the recurring shapes (stars, polygons, crowns, gears, arrows).
#pragma once

#include <cairo.h>

namespace assets {

void circlePath(cairo_t* cr, double cx, double cy, double r);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star with `points` tips on radius `outer`, inner radius `inner`, tips rounded by `round` (0..1).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double round);
// A regular polygon with `sides` corners on radius `r`, the first corner at angle `phase` (radians).
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double phase);
// A crown fitting the box (x, y, w, h), three tips, flat base.
void crownPath(cairo_t* cr, double x, double y, double w, double h);
// A gear with `teeth` teeth between radii inner and outer, with a hole of radius hole (even-odd fill).
void gearPath(cairo_t* cr, double cx, double cy, double inner, double outer, double hole, int teeth);
// An arrow head at (x, y) pointing along angle a (radians), of length len.
void arrowHeadPath(cairo_t* cr, double x, double y, double a, double len);

}  // namespace assets
